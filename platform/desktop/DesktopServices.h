#pragma once
// What a program asks of the desktop around its windows: the tray icon, a picture of the whole
// screen and the default browser. A presenter backend supplies the implementation that fits it.
#include "base/Text.h"
#include "platform/desktop/BrowserLauncher.h"
#include "platform/desktop/TrayIcon.h"
#include "platform/gfx/Surface.h"

#include <memory>
#include <string_view>

namespace platform::desktop {

class DesktopServices {
public:
    virtual ~DesktopServices() = default;

    // A new tray icon, shown until it is destroyed. Never null; see TrayIcon::isShown().
    virtual std::unique_ptr<TrayIcon> createTrayIcon() = 0;
    // The whole screen as it is now; empty when it cannot be read.
    virtual gfx::Surface captureScreen() = 0;
    // Opens `address` (UTF-8) in the default browser; see openInBrowser().
    virtual BrowserResult openInBrowser(std::string_view address) = 0;

    // The whole screen as the bytes of a bitmap file; empty when it cannot be read.
    base::ByteSet captureScreenBitmap();
};

} // namespace platform::desktop
