// Watches the X server for top-level windows being mapped and then drawn into, so start-up and
// hover latencies can be timed the same way for any program, ours or a peer, without its help.
#pragma once

#include <X11/Xlib.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace bench {

using Clock = std::chrono::steady_clock;

// When a watched window was mapped and when something was first drawn into it after that.
struct Presentation {
    Window window = 0;
    Clock::time_point mapped;
    Clock::time_point drawn;
};

class XWatch {
public:
    // Opens the display named by DISPLAY; valid() tells whether that and the damage extension worked.
    XWatch();
    ~XWatch();
    XWatch(const XWatch&) = delete;
    XWatch& operator=(const XWatch&) = delete;

    bool valid() const { return m_display && m_damageEvent >= 0; }

    // Waits until a top-level for which `matches` holds is mapped and then first drawn into
    // (or its mapping alone when `needDrawing` is false); nothing when the deadline passes first.
    // Only mappings that happen after this call (or after the previous one) count.
    std::optional<Presentation> awaitPresented(const std::function<bool(Window)>& matches,
        Clock::time_point deadline, bool needDrawing = true);

    // A shown top-level for which `matches` holds, if there is one.
    std::optional<Window> findShown(const std::function<bool(Window)>& matches) const;
    // The time of the last drawing into `window` before `quiet` passed without any; nothing when
    // the drawing goes on past the deadline.
    std::optional<Clock::time_point> awaitSettled(Window window, Clock::duration quiet, Clock::time_point deadline);
    // Waits until `window` is no longer shown; false when the deadline passes first.
    bool awaitHidden(Window window, Clock::time_point deadline);

    std::string roleOf(Window window) const;
    // The process id the window's owner announced (_NET_WM_PID), 0 when none.
    long pidOf(Window window) const;
    bool isShown(Window window) const;
    // Top-left corner in screen coordinates.
    std::pair<int, int> originOf(Window window) const;
    // Moves the pointer as a user would: the server sends the usual motion and crossing events.
    void movePointer(int x, int y);
    // Presses and releases the first pointer button where the pointer is.
    void click();

private:
    void trackDamage(Window window);
    bool nextEvent(XEvent& event, Clock::time_point deadline);

    Display* m_display = nullptr;
    Window m_root = 0;
    int m_damageEvent = -1;
};

} // namespace bench
