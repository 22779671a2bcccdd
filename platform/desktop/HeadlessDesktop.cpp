/*
 * Stands in for a desktop without a display. Each tray icon registers itself in a slot it shares
 * with the desktop, the screen comes from the supplied callback, and browser opens are checked
 * like the real ones and then logged.
 */
#include "platform/desktop/HeadlessDesktop.h"

namespace platform::desktop {

// Publishes itself in the shared slot when constructed. When destroyed, it clears the slot only if
// the slot still holds this icon, so destroying an older icon after a newer one was made leaves
// the newer one visible through trayIcon().
class HeadlessDesktop::OwnedTrayIcon final : public RecordingTrayIcon {
public:
    explicit OwnedTrayIcon(std::shared_ptr<RecordingTrayIcon*> slot)
        : m_slot(std::move(slot))
    {
        *m_slot = this;
    }
    ~OwnedTrayIcon() override
    {
        if (*m_slot == this)
            *m_slot = nullptr;
    }

private:
    std::shared_ptr<RecordingTrayIcon*> m_slot;
};

HeadlessDesktop::HeadlessDesktop(std::function<gfx::Surface()> screen)
    : m_screen(std::move(screen))
    , m_trayIcon(std::make_shared<RecordingTrayIcon*>(nullptr))
{
}

std::unique_ptr<TrayIcon> HeadlessDesktop::createTrayIcon()
{
    return std::make_unique<OwnedTrayIcon>(m_trayIcon);
}

gfx::Surface HeadlessDesktop::captureScreen()
{
    // With no callback the capture is an empty surface.
    return m_screen ? m_screen() : gfx::Surface();
}

BrowserResult HeadlessDesktop::openInBrowser(std::string_view address)
{
    if (!isWebAddress(address))
        return { BrowserError::NotWebAddress, "not an http or https address" };
    m_opened.emplace_back(address);
    return {};
}

} // namespace platform::desktop
