#pragma once
// The other side of the window layer: what puts its pictures on a screen and feeds it input and time.
// The layer tells a presenter what it must show; the presenter calls Desktop's input entry points
// and drives Desktop::runPending from its loop. Defaults do nothing, so a presenter overrides only
// what it supports.
#include "base/Text.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/Surface.h"
#include "platform/ui/Styles.h"
#include "platform/ui/Types.h"

#include <cstdint>
#include <string>

namespace platform::ui {

// How a top-level should be shown, besides its pixels.
struct TopLevelInfo {
    Rect bounds;              // screen rectangle
    bool topMost { false };   // WS_EX_TOPMOST: above ordinary windows
    bool toolWindow { false }; // WS_EX_TOOLWINDOW: no task-bar entry
    bool noActivate { false }; // WS_EX_NOACTIVATE or a tooltip: never takes the keyboard
    base::Text title;          // GBK
    Window owner;              // the top-level it stays above, if any
    std::uint8_t opacity { 255 }; // whole-window opacity, already in the picture; for what the
                                  // presenter draws over it (web views)
    base::Text role;           // the window's class name, so desktop tools can find it by name
};

class Presenter {
public:
    virtual ~Presenter() = default;

    // A top-level came into being (hidden), changed bounds, order flags or title, or went away.
    virtual void topLevelCreated(Window, const TopLevelInfo&) { }
    virtual void topLevelChanged(Window, const TopLevelInfo&) { }
    virtual void topLevelDestroyed(Window) { }
    virtual void topLevelShown(Window, bool /*visible*/) { }
    // Minimised (iconified: on a desktop it goes to the task bar) or back; by default it only hides.
    virtual void topLevelIconified(Window window, bool iconified) { topLevelShown(window, !iconified); }
    // Put above every other top-level of its band (topmost ones stay above the rest).
    virtual void topLevelRaised(Window) { }
    // The finished picture of a top-level: its size is the window's, straight-alpha ARGB with the
    // colour key, opacity and region already applied (holes are transparent). Only `dirty` (window
    // coordinates) changed since the last call; the first call covers everything.
    virtual void present(Window, const gfx::Surface& /*picture*/, const Rect& /*dirty*/) { }
    virtual void cursorChanged(Cursor) { }
    // The top-level's icons changed (null images: none): the small one for title and task bar
    // entries, the big one for task switching.
    virtual void topLevelIconsChanged(Window, const gfx::Image& /*small*/, const gfx::Image& /*big*/) { }

    // Web views: the layer owns the control window; the presenter shows a page over its place and
    // reports back through Desktop::webViewEvent.
    virtual void webViewCreated(Window) { }
    virtual void webViewPlaced(Window, const Rect& /*screen*/, bool /*visible*/) { }
    virtual void webViewNavigate(Window, const std::string& /*utf8Address*/) { }
    virtual void webViewGoBack(Window) { }
    // The view will be shown soon: an engine that starts lazily may start now.
    virtual void webViewPrepare(Window) { }
    virtual void webViewDestroyed(Window) { }

    // The notification-area icon of `owner`; clicks come back through Desktop::trayClicked.
    virtual void trayIconChanged(Window /*owner*/, const gfx::Image& /*icon*/, const base::Text& /*tip*/) { }
    virtual void trayIconRemoved(Window /*owner*/) { }

    // Opens an address in the user's browser; false when that could not be started.
    virtual bool openInBrowser(const std::string& /*utf8Address*/) { return false; }

    // The screen, the part not covered by panels, and where the pointer is (also outside our windows).
    virtual Size screenSize() const = 0;
    virtual Rect workArea() const { return Rect::fromSize(0, 0, screenSize().width, screenSize().height); }
    virtual Point cursorPosition() const = 0;
    // The whole screen's pixels as the user sees them; empty when not available.
    virtual gfx::Surface captureScreen() const { return {}; }

    // The loop's clock in milliseconds; timers are due against it.
    virtual std::uint64_t nowMs() const = 0;
    // Desktop::runPending should run by `dueMs` (the next timer); a later call replaces the wish.
    virtual void wakeAt(std::uint64_t /*dueMs*/) { }
    // Work or a message was posted, possibly from another thread: run Desktop::runPending soon.
    // Must be safe to call from any thread.
    virtual void wakeFromAnyThread() { }
    // The loop: runs until quit, returns the code given to quit.
    virtual int run() { return 0; }
    virtual void quit(int /*code*/) { }
};

} // namespace platform::ui
