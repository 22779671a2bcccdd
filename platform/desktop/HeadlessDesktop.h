#pragma once
// The desktop of a program without a display: browser opens are recorded instead of started,
// the tray icon is a stand-in that tests click, and the screen is whatever picture it is given.
#include "platform/desktop/DesktopServices.h"
#include "platform/desktop/RecordingTrayIcon.h"

#include <functional>
#include <string>
#include <vector>

namespace platform::desktop {

class HeadlessDesktop final : public DesktopServices {
public:
    // `screen` draws the virtual screen on demand (for instance the headless presenter's).
    explicit HeadlessDesktop(std::function<gfx::Surface()> screen = {});

    std::unique_ptr<TrayIcon> createTrayIcon() override;
    gfx::Surface captureScreen() override;
    // Records `address`; refuses what openInBrowser() would refuse, with the same error.
    BrowserResult openInBrowser(std::string_view address) override;

    // Every address handed to the browser, oldest first.
    const std::vector<std::string>& openedAddresses() const { return m_opened; }
    // The tray icon created last, while it exists; null otherwise.
    RecordingTrayIcon* trayIcon() const { return *m_trayIcon; }

private:
    class OwnedTrayIcon;

    std::function<gfx::Surface()> m_screen;
    std::vector<std::string> m_opened;
    // Shared with the icon, which clears it when destroyed, whichever of the two goes first.
    std::shared_ptr<RecordingTrayIcon*> m_trayIcon;
};

} // namespace platform::desktop
