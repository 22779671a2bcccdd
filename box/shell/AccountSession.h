#pragma once
// The signed-in microblog account of the box: the user button's sign-in (resumed from the stored
// pair or through the vendor's page in MicroblogWindow), the work on the window layer's worker with
// its window changes posted back to the UI thread, the avatar, the account card and the sign-out.
// Lives on the UI thread, owned by the shell; the client is only used on workers, one at a time.
#include "box/shell/AccountSetup.h"
#include "box/settings/UserIniFile.h"
#include "box/signin/SignInFlow.h"
#include "http/HttpClient.h"
#include "microblog/MicroblogClient.h"
#include "platform/ui/Worker.h"

#include <memory>
#include <mutex>
#include <optional>

namespace box {

class BoxShell;

class AccountSession {
public:
    AccountSession(BoxShell& shell, AccountSetup setup);
    ~AccountSession();
    AccountSession(const AccountSession&) = delete;
    AccountSession& operator=(const AccountSession&) = delete;

    // The user button: resumes a stored sign-in, else opens the vendor's sign-in page. Does nothing
    // while a sign-in runs.
    void userButtonClicked();
    // MicroblogWindow's page events: a page it shows, and an address it is about to open. Returns
    // whether that navigation is stopped (it carried a pair from the vendor's site).
    void signInPageShown(const base::Text& address);
    bool signInNavigating(const base::Text& address);
    // The sign-out button: the client reset and the stored sign-in forgotten (off the UI thread),
    // the card, avatar and counts put away.
    void SignOut();

    // Signed in: the avatar shows the account's picture rather than the loading one.
    bool signedIn() const { return m_signedIn; }
    bool signingIn() const { return m_signInWorker.isRunning(); }
    const base::Text& accountId() const { return m_accountId; }
    const base::Text& genderWord() const { return m_genderWord; }
    // The pair in use; it stays after a sign-out, only the stored copy goes.
    const TokenPair& pairInUse() const { return m_pair; }
    const AccountSetup& setup() const { return m_setup; }

    // Runs `use` with the client, which no other job uses meanwhile. Blocks on the network: call it
    // on a worker only.
    template <class Use>
    auto withClient(Use use)
    {
        std::lock_guard lock(m_clientMutex);
        return use(m_client);
    }

private:
    void openSignInPage();
    void startSignIn(SignInTicket ticket, std::optional<TokenPair> pair);
    void signInFinished(const SignInOutcome& outcome);
    void signedInWindows(const SignInOutcome& outcome);
    void signOutWindows();
    void showLoadingAvatar();
    void setDockTimer(unsigned periodMs) const;
    void dockBar() const;

    BoxShell& m_shell;
    AccountSetup m_setup;
    http::HttpClient m_transport;
    std::mutex m_clientMutex;
    microblog::MicroblogClient m_client;
    UserIniFile m_userIni;
    std::unique_ptr<platform::desktop::SecretStore> m_secrets;
    StoredSignIn m_stored;
    SignInFlow m_flow;

    TokenPair m_pair;
    base::Text m_accountId;
    base::Text m_genderWord;
    bool m_signedIn { false };
    base::Text m_signInPage; // the page MicroblogWindow shows, which a return address must leave

    // Last, so their jobs end before what they use goes.
    platform::ui::Worker m_signInWorker;
    platform::ui::Worker m_signOutWorker;
};

} // namespace box
