#pragma once
// The box program's one shell object: owns its windows (loaded from their templates, destroyed
// by name), the shell state, the pictures, the notice and the exit. Lives on the UI thread.
#include "base/Text.h"
#include "box/shell/AccountSetup.h"
#include "box/shell/PictureStore.h"
#include "box/shell/ShellState.h"
#include "platform/ui/Types.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace box {

class AccountSession;
class BoxWindow;

// What the shell reaches outside its windows.
struct ShellServices {
    std::string statsPage;  // the statistics page opened in the bar's hidden view at start
    std::string vendorHome; // the vendor's home page, opened by the bar's settings button
    std::function<void()> startUpdateCheck { [] { } }; // starts the check and returns at once
    std::function<base::Text()> startQuote;             // the greeting at start; none when empty
    AccountSetup account; // the microblog account's service, files and secret store
};

// The addresses from the service settings (vendor_site, vendor_home), the account's setup and a
// quote drawn at random; no update check.
ShellServices shellServicesFromSettings();

class BoxShell {
public:
    explicit BoxShell(ShellServices services, PictureSource pictures = builtInPictureBytes);
    ~BoxShell();
    BoxShell(const BoxShell&) = delete;
    BoxShell& operator=(const BoxShell&) = delete;

    // Makes the window skin's shared resources from the built-in sprites, then loads MainBar, whose
    // created handler runs the rest of the start-up. False when the bar could not be created.
    bool start();
    // Loads the window of that template (replacing a destroyed one of the same name); returns it,
    // or null when there is no such template or it could not be created.
    BoxWindow* load(std::string_view name, platform::ui::Window parent = {});
    // The loaded window of that name, or null.
    BoxWindow* window(std::string_view name) const;
    bool isLoaded(std::string_view name) const { return window(name) != nullptr; }
    // Hides and shows a loaded window by name; nothing for one that is not loaded.
    void hide(std::string_view name) const;
    void show(std::string_view name) const;
    bool isVisible(std::string_view name) const;
    // Destroys the window of that name when loaded.
    void destroy(std::string_view name);

    // Posts a one-line notice to the bubble (it shows a second later for about four seconds).
    void ShowNotice(const base::Text& text);
    // Hides and destroys every window in order; the program ends with the bar.
    void ExitBox();

    ShellState& state() { return m_state; }
    const ShellServices& services() const { return m_services; }
    PictureStore& pictures() { return m_pictures; }
    AccountSession& account() { return *m_account; }

private:
    ShellServices m_services;
    PictureStore m_pictures;
    ShellState m_state;
    std::unique_ptr<AccountSession> m_account;
    // The loaded windows by name; each owns its object.
    std::map<std::string, platform::ui::Window, std::less<>> m_windows;
    bool m_madeSkinResources { false };
};

} // namespace box
