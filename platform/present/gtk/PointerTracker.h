#pragma once
// Where the pointer is, asking the X server only when it may have moved. Asking costs a round trip
// to the server, and code that follows the pointer asks often; sitting idle, those round trips
// were nearly all the processor time the box used.
//
// What says the pointer may have moved: raw motion from every pointing device (real devices and
// synthetic input alike), and crossing and motion events over our own windows, which also cover a
// pointer warped into, inside or out of them. A warp by another program from one foreign window to
// another sends nothing and is seen at the next real motion.
#include "platform/ui/Types.h"

#include <functional>

namespace platform::present::gtk {

class PointerTracker {
public:
    // Starts listening on the toolkit's default display (opened before). `mayHaveMoved` runs on
    // the main loop, soon after the first sign of motion since the position was last asked. On a
    // display that is not X11, every call asks and nothing is reported.
    explicit PointerTracker(std::function<void()> mayHaveMoved);
    ~PointerTracker();
    PointerTracker(const PointerTracker&) = delete;
    PointerTracker& operator=(const PointerTracker&) = delete;

    // The pointer in screen coordinates.
    ui::Point position();
    // Our windows were shown, hidden or moved: the next position is asked again.
    void windowsChanged() { m_stale = true; }

private:
    struct Listener; // the display's event filter and the report of motion
    void sawMotion();

    std::function<void()> m_mayHaveMoved;
    bool m_listening { false };
    int m_inputOpcode { -1 };
    bool m_stale { true };
    unsigned m_reportSource { 0 };
    ui::Point m_position;
};

} // namespace platform::present::gtk
