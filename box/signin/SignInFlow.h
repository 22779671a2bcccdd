#pragma once
// The sign-in's work off the UI thread: the session, the account, its picture, the first counts and
// the stored sign-in. It touches no window; its outcome says what the windows must show.
#include "box/counters/CounterRecord.h"
#include "box/signin/AccountRecord.h"
#include "box/signin/SignInTicket.h"
#include "box/signin/StoredSignIn.h"

#include <atomic>
#include <functional>
#include <optional>

namespace microblog {
class MicroblogClient;
}

namespace box {

enum class SignInResult {
    SignedIn,
    CreateFailed, // the client would not take the application's credentials
    Refused,      // the service refused the pair
    NoAccount,    // the account answer was empty, not XML or an error document
    NoStoredPair, // resuming found no pair for the stored account: open the sign-in page instead
};

struct SignInOutcome {
    SignInResult result { SignInResult::NoStoredPair };
    base::Text notice;      // for the notice bubble, padded; empty when there is nothing to say
    base::Text storeNotice; // said once per run: the pair will not outlive the run
    TokenPair pair;         // the pair in use
    AccountRecord account;  // gender already rewritten for display
    base::Text genderWord;  // after the gender rule (unchanged when the account gives none)
    base::ByteSet avatar;   // the picture for the avatar; empty shows the empty picture
    std::optional<CounterRecord> counts; // the first read of the counts, when it gave a record
};

struct AppCredentials {
    base::Text key;
    base::Text secret;
};

// Fetches a picture by address (the shell's uncached GET); empty bytes on failure.
using PictureDownload = std::function<base::ByteSet(const base::Text& address)>;

class SignInFlow {
public:
    // All references must outlive the flow. `defaultAvatar` replaces the service's placeholder picture.
    SignInFlow(microblog::MicroblogClient& client, StoredSignIn& stored, AppCredentials credentials,
        PictureDownload download, base::ByteSet defaultAvatar);

    // One sign-in at a time: a valid ticket while none runs (take it on the UI thread when the user
    // clicks, and hand it to the worker), an invalid one otherwise, when the click does nothing.
    SignInTicket begin();

    // Signs in with a captured pair; call on a worker, holding the ticket until the outcome is back.
    // On success the account is stored (its id in user.ini, the pair in the secret store); on any
    // failure the client is reset and the stored sign-in is forgotten (user.ini deleted), so the next
    // click opens the sign-in page. `genderWord` is the shell's current word.
    SignInOutcome signIn(const SignInTicket& ticket, const TokenPair& pair, const base::Text& genderWord);

    // The same with the stored pair, after moving a pair an old user.ini still holds into the secret
    // store; NoStoredPair (and nothing forgotten) when there is no pair.
    SignInOutcome resume(const SignInTicket& ticket, const base::Text& genderWord);

    // The sign-out's work: the client reset and the stored sign-in forgotten.
    void signOut();

private:
    SignInOutcome failed(SignInOutcome outcome, SignInResult result, base::Text notice);

    microblog::MicroblogClient& m_client;
    StoredSignIn& m_stored;
    AppCredentials m_credentials;
    PictureDownload m_download;
    base::ByteSet m_defaultAvatar;
    std::atomic<bool> m_running { false };
};

} // namespace box
