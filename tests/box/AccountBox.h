#pragma once
// The whole box on the headless screen, its account pointed at the stand-in services, user.ini and
// the screenshot in the stand-in's fresh folder, the pair in the session's secret store.
#include "BoxFixture.h"
#include "StandinSession.h"
#include "base/ServiceSettings.h"
#include "box/shell/AccountSession.h"
#include "platform/desktop/SecretStore.h"
#include "platform/files/FileSystem.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <thread>

namespace boxtest {

class AccountBox : public StandinSession {
protected:
    static constexpr const char* kMicroblogSite = "http://weibo.test";

    void SetUp() override
    {
        StandinSession::SetUp();
        std::filesystem::create_directories(folder());
    }

    std::string folder() const { return server.stateDir() + "/box"; }
    std::string userIni() const { return folder() + "/user.ini"; }

    box::ShellServices services() const
    {
        int ignored = 0;
        box::ShellServices result = testServices(ignored);
        result.startUpdateCheck = [] { };
        result.vendorHome = "http://home.test";
        result.account.apiBase = server.baseUrl();
        result.account.vendorSite = site();
        result.account.microblogSite = kMicroblogSite;
        result.account.userIniPath = userIni();
        result.account.screenshotDirectory = folder();
        result.account.appKey = base::builtInServiceSetting("app_key");
        result.account.appSecret = base::builtInServiceSetting("app_secret");
        if (withSecretStore)
            result.account.openSecrets = [] { return platform::desktop::openDesktopSecretStore(); };
        return result;
    }

    // Starts the box afresh (a new run: the files and the secret store stay).
    void startBox()
    {
        shell.reset();
        shell.emplace(services(), opaquePicture);
        ASSERT_TRUE(shell->start());
        screen.settle();
    }

    box::AccountSession& account() { return shell->account(); }
    box::BoxWindow& window(std::string_view name) { return *shell->window(name); }
    bool visible(std::string_view name) const { return shell->isVisible(name); }
    base::Text notice() const { return shell->window("NoticeBubble")->controlText("编辑框1"); }
    void clearNotice() { shell->window("NoticeBubble")->setControlText("编辑框1", ""); }

    void clickUserButton()
    {
        const ui::Rect button = ui::getWindowRect(shell->window("MainBar")->control("按钮5"));
        screen.click({ button.left + button.width() / 2, button.top + button.height() / 2 });
    }
    // Clicks a button at its centre.
    void clickButton(std::string_view name, std::string_view control)
    {
        const ui::Rect r = ui::getWindowRect(shell->window(name)->control(control));
        screen.click({ r.left + r.width() / 2, r.top + r.height() / 2 });
    }
    // Presses the left button on a label or picture as the desktop delivers it: to the window, at
    // the control's centre (on the counter panel only the text's own pixels catch the mouse).
    void pressControl(std::string_view name, std::string_view control)
    {
        const box::BoxWindow* owner = shell->window(name);
        const ui::Rect r = ui::getWindowRect(owner->control(control));
        const ui::Point at = ui::screenToClient(owner->handle(), { r.left + r.width() / 2, r.top + r.height() / 2 });
        ui::sendMessage(owner->handle(), ui::WM_MOUSEMOVE, 0, ui::pointToLParam(at));
        ui::sendMessage(owner->handle(), ui::WM_LBUTTONDOWN, ui::MK_LBUTTON, ui::pointToLParam(at));
        ui::sendMessage(owner->handle(), ui::WM_LBUTTONUP, 0, ui::pointToLParam(at));
        screen.settle();
    }

    // Runs what the workers post until `done` holds; a bounded wait on real time, as the workers
    // talk to the stand-in over loopback.
    bool waitFor(const std::function<bool()>& done)
    {
        for (int round = 0; round < 1000; ++round) {
            screen.settle();
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
    bool waitUntilSignInEnds()
    {
        return waitFor([this] { return !account().signingIn(); }) && waitFor([] { return true; });
    }

    // The stand-in's first account, as an older version left it in user.ini: the next click resumes.
    void plantLegacyPair(const std::string& token, const std::string& secret) const
    {
        ASSERT_TRUE(platform::files::writeFileAtomically(userIni(),
            "[config]\nuid=1000001\nsina_token=" + token + "\nsina_secret=" + secret + "\n"));
    }
    void signInWithStandinPair()
    {
        plantLegacyPair(testsupport::StandinServer::kAccessToken, testsupport::StandinServer::kAccessSecret);
        clickUserButton();
        ASSERT_TRUE(waitFor([this] { return account().signedIn(); })) << notice();
    }

    bool withSecretStore { true }; // false: a desktop without one
    HeadlessPresenter screen;
    ui::Desktop desktop { screen };
    std::optional<box::BoxShell> shell;
};

} // namespace boxtest
