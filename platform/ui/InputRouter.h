#pragma once
// Routes the presenter's mouse input to windows: capture, leave and hover tracking, double clicks,
// and the move and size loops (internal).
#include "platform/ui/Desktop.h"
#include "platform/ui/Types.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace platform::ui {

class WindowManager;

class InputRouter {
public:
    explicit InputRouter(WindowManager& manager) : m_manager(manager) { }

    void mouseMoved(Point screenPoint);
    void mouseButton(MouseButton button, bool pressed, Point screenPoint);
    bool isButtonDown(MouseButton button) const { return button == MouseButton::Left ? m_leftDown : m_rightDown; }

    Window capture() const { return m_capture; }
    Window setCapture(Window window);
    bool releaseCapture();

    bool track(Window window, std::uint32_t flags, std::uint32_t hoverMs);
    // Starts moving (SC_MOVE) or sizing (SC_SIZE | edge 1..8) `window` with the mouse until the
    // left button comes up.
    void beginMoveSize(Window window, WParam command);

    // The top-most window under a screen point that takes mouse input, or 0.
    Window windowAt(Point screenPoint);
    // The same, passing over windows that call themselves transparent to the mouse.
    Window windowUnder(Point screenPoint)
    {
        LResult hit = 0;
        return targetAt(screenPoint, hit);
    }
    // A window is going away: drop every reference to it.
    void forget(Window window);

private:
    struct Tracking {
        Window window;
        bool leave { false };
        bool hover { false };
        std::uint32_t hoverMs { 400 };
    };
    struct MoveSize {
        Window window;
        int edge { 0 }; // 0 moves; 1 left, 2 right, 3 top, 4 top-left, 5 top-right, 6 bottom, 7 bottom-left, 8 bottom-right
        Point start;
        Rect startRect;
        Point minTrack;
    };
    struct LastDown {
        Window window;
        MouseButton button { MouseButton::Left };
        std::uint64_t timeMs { 0 };
        Point point;
    };

    Window childAt(Window parent, Point screenPoint);
    // The window that takes the mouse at a point (transparent ones skipped) and its hit code.
    Window targetAt(Point screenPoint, LResult& hit);
    void updateTracking(Window under, LResult hit);
    bool trackNonClientLeave(Window window, std::uint32_t flags);
    void startHover(const Tracking& tracking);
    void continueMoveSize(Point screenPoint);
    void endMoveSize();
    Message clickMessage(Window target, MouseButton button, bool pressed, Point screenPoint, bool client);
    WParam keysHeld() const;

    WindowManager& m_manager;
    Window m_capture;
    Point m_cursor;
    bool m_leftDown { false };
    bool m_rightDown { false };
    std::vector<Tracking> m_tracking;
    std::vector<Window> m_nonClientLeave; // windows waiting for WM_NCMOUSELEAVE
    std::optional<MoveSize> m_moveSize;
    std::optional<LastDown> m_lastDown;
};

} // namespace platform::ui
