/*
 * Runs the box's microblog sign-in and sign-out. The user button, or a return address captured
 * from MicroblogWindow, begins a SignInFlow ticket; the network work runs on a worker under the
 * client mutex; the outcome is posted back to the UI thread, which shows or puts away the avatar,
 * card, strip and counters. While the work runs the bar is docked and pinned, and afterwards it is
 * unpinned with a dock timer whose period depends on the outcome.
 */
#include "box/shell/AccountSession.h"

#include "base/GbkLiteral.h"
#include "base/ServiceSettings.h"
#include "box/settings/SettingsFiles.h"
#include "box/shell/BoxShell.h"
#include "box/shell/DownloadBytes.h"
#include "box/signin/ReturnAddress.h"
#include "box/windows/AccountStrip.h"
#include "box/windows/AvatarWindow.h"
#include "box/windows/CounterPanel.h"
#include "box/windows/MainBar.h"
#include "box/windows/WebWindow.h"
#include "platform/desktop/SecretStore.h"
#include "platform/ui/Messaging.h"

#include <filesystem>

namespace box {
namespace {

namespace ui = platform::ui;

constexpr int kSignInPageWidth = 600;
constexpr int kSignInPageHeight = 400;
// Dock timer periods: the longest after a failure, the shortest after a sign-out.
constexpr unsigned kDockAfterFailureMs = 5000;
constexpr unsigned kDockAfterSignInMs = 3000;
constexpr unsigned kDockAfterSignOutMs = 1500;

// With no opener set, the stored sign-in gets a null store.
std::unique_ptr<platform::desktop::SecretStore> openSecrets(const AccountSetup& setup)
{
    return setup.openSecrets ? setup.openSecrets() : nullptr;
}

} // namespace

AccountSetup accountSetupFromSettings()
{
    AccountSetup setup;
    setup.apiBase = base::serviceSetting("api_base");
    setup.vendorSite = base::serviceSetting("vendor_site");
    setup.microblogSite = base::serviceSetting("sina_site");
    setup.userIniPath = userIniPath();
    // The screenshots go in user.ini's own folder.
    setup.screenshotDirectory = std::filesystem::path(setup.userIniPath).parent_path().string();
    setup.appKey = base::serviceSetting("app_key");
    setup.appSecret = base::serviceSetting("app_secret");
    setup.openSecrets = [] { return platform::desktop::openDesktopSecretStore(); };
    return setup;
}

// Members start in their declared order, so the transport exists before the client, user.ini and
// the secret store exist before StoredSignIn, and the flow is built last on top of all of them.
AccountSession::AccountSession(BoxShell& shell, AccountSetup setup)
    : m_shell(shell)
    , m_setup(std::move(setup))
    , m_client(m_transport, m_setup.apiBase)
    , m_userIni(m_setup.userIniPath)
    , m_secrets(openSecrets(m_setup))
    , m_stored(m_userIni, m_secrets.get())
    , m_flow(m_client, m_stored, { m_setup.appKey, m_setup.appSecret },
          [](const base::Text& address) { return DownloadBytes(address); }, builtInPictureBytes("default_avatar.png"))
{
}

// Joins both workers before any member goes, because their jobs use the flow and the client
// through this.
AccountSession::~AccountSession()
{
    m_signInWorker.stopAndJoin();
    m_signOutWorker.stopAndJoin();
}

void AccountSession::userButtonClicked()
{
    if (signingIn())
        return;
    // With no stored account there is nothing to resume, so the vendor's page is opened instead.
    if (!m_stored.hasAccount())
        return openSignInPage();
    SignInTicket ticket = m_flow.begin();
    // An invalid ticket starts nothing and changes no window.
    if (!ticket.valid())
        return;
    showLoadingAvatar();
    startSignIn(std::move(ticket), std::nullopt);
}

void AccountSession::openSignInPage()
{
    if (!m_shell.isLoaded("MicroblogWindow"))
        m_shell.load("MicroblogWindow");
    // Remembered so captureReturnAddress can tell a return address from the page itself.
    const std::string page = m_setup.vendorSite + "/sina1/";
    m_signInPage = page;
    OpenInWebWindow(m_shell, "MicroblogWindow", kSignInPageWidth, kSignInPageHeight, page, "新浪微博登陆"_gbk, false);
}

void AccountSession::signInPageShown(const base::Text& address)
{
    m_signInPage = address;
}

bool AccountSession::signInNavigating(const base::Text& address)
{
    const auto pair = captureReturnAddress(address, m_signInPage, m_setup.vendorSite);
    // No pair in the address: the navigation goes on as normal.
    if (!pair)
        return false;
    SignInTicket ticket = m_flow.begin();
    // A pair was captured, so the navigation is still stopped even when no sign-in can begin.
    if (!ticket.valid())
        return true;
    // The window is the one reporting this navigation: it goes once the sign-in has an outcome.
    m_shell.hide("MicroblogWindow");
    showLoadingAvatar();
    startSignIn(std::move(ticket), *pair);
    setDockTimer(kDockAfterFailureMs);
    return true;
}

void AccountSession::startSignIn(SignInTicket ticket, std::optional<TokenPair> pair)
{
    // The bar is moved to left 0 and pinned, so the dock timer cannot slide it off while the work
    // runs.
    dockBar();
    m_shell.state().pinned = 1;
    // The ticket is held in a shared pointer so the job lambda can be copied.
    auto held = std::make_shared<SignInTicket>(std::move(ticket));
    // The gender word is copied now, so the worker never reads m_genderWord while the UI thread
    // writes it.
    m_signInWorker.start([this, held, pair, genderWord = m_genderWord](const ui::Worker::Context& context) {
        SignInOutcome outcome = withClient([&](microblog::MicroblogClient&) {
            return pair ? m_flow.signIn(*held, *pair, genderWord) : m_flow.resume(*held, genderWord);
        });
        // The window changes run on the UI thread, never on the worker.
        context.post([this, outcome = std::move(outcome)] { signInFinished(outcome); });
    });
}

void AccountSession::signInFinished(const SignInOutcome& outcome)
{
    // The window goes whatever the result; for NoStoredPair a fresh one is loaded again.
    m_shell.destroy("MicroblogWindow");
    if (outcome.result == SignInResult::SignedIn)
        return signedInWindows(outcome);
    m_shell.hide("AvatarWindow");
    m_shell.state().pinned = 0;
    // A missing pair shows no notice; the user is simply sent to sign in.
    if (outcome.result == SignInResult::NoStoredPair)
        return openSignInPage();
    setDockTimer(kDockAfterFailureMs);
    m_shell.ShowNotice(outcome.notice);
    // The flow already reset the client and forgot the stored sign-in.
    signOutWindows();
}

void AccountSession::signedInWindows(const SignInOutcome& outcome)
{
    m_pair = outcome.pair;
    m_accountId = outcome.account.id;
    m_genderWord = outcome.genderWord;
    m_signedIn = true;
    if (BoxWindow* card = m_shell.window("AccountCard"))
        fillAccountCard(*card, outcome.account);
    if (auto* avatar = dynamic_cast<AvatarWindow*>(m_shell.window("AvatarWindow"))) {
        avatar->showPicture(outcome.avatar);
        avatar->showOverBar();
    }
    if (auto* counters = dynamic_cast<CounterPanel*>(m_shell.window("CounterPanel"))) {
        // Counts are applied only when the flow read them, but the timers start either way.
        if (outcome.counts)
            counters->applyInitialRead(*outcome.counts);
        counters->startTimers();
    }
    m_shell.state().pinned = 0;
    setDockTimer(kDockAfterSignInMs);
    m_shell.show("AccountStrip");
    m_shell.show("AccountCard");
    if (!outcome.storeNotice.empty())
        m_shell.ShowNotice(outcome.storeNotice);
}

void AccountSession::SignOut()
{
    m_shell.state().pinned = 1;
    // A click during a running sign-out starts no second job, while the windows below are still
    // put away at once.
    if (!m_signOutWorker.isRunning())
        m_signOutWorker.start([this](const ui::Worker::Context&) {
            withClient([this](microblog::MicroblogClient&) { m_flow.signOut(); });
        });
    signOutWindows();
}

void AccountSession::signOutWindows()
{
    // m_pair is kept; only the stored copy is forgotten by the flow.
    m_signedIn = false;
    if (auto* counters = dynamic_cast<CounterPanel*>(m_shell.window("CounterPanel")))
        counters->signOut();
    for (std::string_view name : { "AccountStrip", "AccountCard", "AvatarWindow" })
        m_shell.hide(name);
    m_shell.state().pinned = 0;
    setDockTimer(kDockAfterSignOutMs);
}

void AccountSession::showLoadingAvatar()
{
    m_signedIn = false;
    if (auto* avatar = dynamic_cast<AvatarWindow*>(m_shell.window("AvatarWindow"))) {
        avatar->showLoading();
        avatar->showOverBar();
    }
}

void AccountSession::setDockTimer(unsigned periodMs) const
{
    // Without a loaded MainBar no timer is set.
    if (BoxWindow* bar = m_shell.window("MainBar"))
        ui::setTimer(bar->handle(), MainBar::kDockTimer, periodMs);
}

void AccountSession::dockBar() const
{
    if (BoxWindow* bar = m_shell.window("MainBar"))
        bar->moveTo({ 0, bar->rect().top });
}

} // namespace box
