/*
 * Turns the presenter's pointer moves and button changes into window messages. Each event first
 * finds its target: windowAt walks the top-levels from front to back, skipping hidden ones and
 * region or layered holes, and childAt descends to the deepest visible, enabled child. targetAt
 * then asks WM_NCHITTEST and climbs to parents while the answer is HTTRANSPARENT. Capture
 * overrides that target and forces a client hit. Between events the router keeps leave and hover
 * requests, the last press for double clicks and an optional move or size loop, which while set
 * takes every mouse event; forget keeps these from holding a dead handle.
 */
#include "platform/ui/InputRouter.h"

#include "platform/ui/BuiltinClasses.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WindowManager.h"

#include <algorithm>
#include <cstdlib>

namespace platform::ui {

namespace {

// Each hover wait is a timer with this id on the tracked window itself.
constexpr std::uintptr_t kHoverTimer = 1;
// A second press counts as a double click within 500 ms and within 4 pixels of the first on each
// axis.
constexpr std::uint64_t kDoubleClickMs = 500;
constexpr int kDoubleClickSlop = 4;

} // namespace

Window InputRouter::childAt(Window parent, Point screenPoint)
{
    WindowObject* object = m_manager.find(parent);
    if (!object)
        return {};
    const Point origin = m_manager.clientOriginOnScreen(*object);
    const Point local { screenPoint.x - origin.x, screenPoint.y - origin.y };
    // A point on the parent's frame, outside its client area, belongs to the parent itself.
    if (!Rect::fromSize(0, 0, object->client.width(), object->client.height()).contains(local))
        return parent;
    // Children are scanned from the end of the list, so where two overlap the later one takes the
    // mouse. Recursion passes the screen point unchanged, and each level works out its own client
    // origin.
    for (auto it = object->children.rbegin(); it != object->children.rend(); ++it) {
        WindowObject* child = m_manager.find(*it);
        // Disabled children leave the mouse to their parent, as hidden ones do.
        if (!child || !child->isVisibleSelf() || !child->isEnabledSelf() || !child->rect.contains(local))
            continue;
        // A child's region is tested in the child's own coordinates, so the point is shifted by
        // the child's top-left corner.
        if (child->region && !child->region->contains({ local.x - child->rect.left, local.y - child->rect.top }))
            continue;
        return childAt(*it, screenPoint);
    }
    return parent;
}

Window InputRouter::windowAt(Point screenPoint)
{
    // The stack is walked in reverse, front-most first.
    const std::vector<Window> stack = m_manager.stack();
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        WindowObject* top = m_manager.find(*it);
        if (!top || !m_manager.isVisible(*top) || !top->rect.contains(screenPoint))
            continue;
        const Point local { screenPoint.x - top->rect.left, screenPoint.y - top->rect.top };
        if (top->region && !top->region->contains(local))
            continue;
        // Fully transparent pixels of a layered window and colour-key holes let the mouse through.
        if (top->layered != LayeredMode::None && !m_manager.compositor().showsPixel(*top, local))
            continue;
        // A disabled top-level under the point blocks it: nothing gets the mouse, not even a
        // window behind it.
        if (!top->isEnabledSelf())
            return {};
        return childAt(*it, screenPoint);
    }
    return {};
}

Window InputRouter::targetAt(Point screenPoint, LResult& hit)
{
    Window target = windowAt(screenPoint);
    // WM_NCHITTEST takes screen coordinates; with no window under the point the hit is HTNOWHERE.
    hit = target ? m_manager.send(target, WM_NCHITTEST, 0, pointToLParam(screenPoint)) : HTNOWHERE;
    // A window that calls itself transparent hands the mouse to its parent.
    while (hit == HTTRANSPARENT && target) {
        WindowObject* object = m_manager.find(target);
        // Climbing stops at a top-level, so a transparent top-level yields a null window with
        // HTNOWHERE.
        target = object && object->isChild() ? object->parent : Window {};
        hit = target ? m_manager.send(target, WM_NCHITTEST, 0, pointToLParam(screenPoint)) : HTNOWHERE;
    }
    return target;
}

// Builds the MK_ flags for mouse message wParams: buttons from the router's own state, Shift and
// Ctrl from the keyboard's held keys.
WParam InputRouter::keysHeld() const
{
    WParam keys = 0;
    if (m_leftDown)
        keys |= MK_LBUTTON;
    if (m_rightDown)
        keys |= MK_RBUTTON;
    if (m_manager.keyboard().isKeyDown(VK_SHIFT))
        keys |= MK_SHIFT;
    if (m_manager.keyboard().isKeyDown(VK_CONTROL))
        keys |= MK_CONTROL;
    return keys;
}

// Leave and hover tracking and the tooltip relay always use the window actually under the mouse,
// even while another window holds capture.
void InputRouter::mouseMoved(Point screenPoint)
{
    m_cursor = screenPoint;
    if (m_moveSize) {
        continueMoveSize(screenPoint);
        return;
    }
    LResult hitUnder = HTNOWHERE;
    const Window under = targetAt(screenPoint, hitUnder);
    updateTracking(under, hitUnder);
    relayToTooltip(under, WM_MOUSEMOVE, pointToLParam(screenPoint));
    const Window target = m_capture ? m_capture : under;
    // A captured window gets every move as a client move, even when the mouse is outside it.
    const LResult hit = m_capture ? HTCLIENT : hitUnder;
    WindowObject* object = m_manager.find(target);
    if (!object)
        return;
    m_manager.send(target, WM_SETCURSOR, target.value, makeLParam(static_cast<int>(hit), WM_MOUSEMOVE));
    // The WM_SETCURSOR handler may have destroyed the target, so it is looked up again.
    if (!(object = m_manager.find(target)))
        return;
    if (hit == HTCLIENT) {
        const Point origin = m_manager.clientOriginOnScreen(*object);
        // Client coordinates: screen point (150, 90) over a client origin at (100, 60) gives (50,
        // 30).
        m_manager.send(target, WM_MOUSEMOVE, keysHeld(), makeLParam(screenPoint.x - origin.x, screenPoint.y - origin.y));
    } else {
        m_manager.send(target, WM_NCMOUSEMOVE, static_cast<WParam>(hit), pointToLParam(screenPoint));
    }
}

// Releases never pair up. Non-client presses always qualify for double clicks; client presses only
// in classes with CS_DBLCLKS. Example: a press at 1000 ms at (10, 10), then one at 1400 ms at (13,
// 8), is 400 ms and 3 and 2 pixels apart, so the second is a double click; a third at 1600 ms is a
// plain press.
Message InputRouter::clickMessage(Window target, MouseButton button, bool pressed, Point screenPoint, bool client)
{
    const bool left = button == MouseButton::Left;
    if (!pressed)
        return client ? (left ? WM_LBUTTONUP : WM_RBUTTONUP) : (left ? WM_NCLBUTTONUP : WM_NCRBUTTONUP);
    WindowObject* object = m_manager.find(target);
    const bool wantsDouble = object && (!client || (object->classStyle & CS_DBLCLKS));
    const std::uint64_t now = m_manager.now();
    const bool isDouble = wantsDouble && m_lastDown && m_lastDown->window == target && m_lastDown->button == button
        && now - m_lastDown->timeMs <= kDoubleClickMs && std::abs(m_lastDown->point.x - screenPoint.x) <= kDoubleClickSlop
        && std::abs(m_lastDown->point.y - screenPoint.y) <= kDoubleClickSlop;
    // A third press starts a new pair instead of making another double click.
    if (isDouble)
        m_lastDown.reset();
    else
        m_lastDown = LastDown { target, button, now, screenPoint };
    if (client)
        return left ? (isDouble ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN) : (isDouble ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN);
    return left ? (isDouble ? WM_NCLBUTTONDBLCLK : WM_NCLBUTTONDOWN) : (isDouble ? WM_NCRBUTTONDBLCLK : WM_NCRBUTTONDOWN);
}

void InputRouter::mouseButton(MouseButton button, bool pressed, Point screenPoint)
{
    // Button state is recorded before anything else, so keysHeld, the move loop and beginMoveSize
    // all see it.
    m_cursor = screenPoint;
    (button == MouseButton::Left ? m_leftDown : m_rightDown) = pressed;
    // During a move or size loop only the left button coming up matters; every other event is
    // dropped.
    if (m_moveSize) {
        if (button == MouseButton::Left && !pressed)
            endMoveSize();
        return;
    }
    LResult hitUnder = HTNOWHERE;
    const Window under = targetAt(screenPoint, hitUnder);
    relayToTooltip(under, pressed ? WM_LBUTTONDOWN : WM_LBUTTONUP, pointToLParam(screenPoint));
    const Window target = m_capture ? m_capture : under;
    const LResult hit = m_capture ? HTCLIENT : hitUnder;
    WindowObject* object = m_manager.find(target);
    if (!object)
        return;
    // A press activates the top-level holding the target, unless it is WS_EX_NOACTIVATE or already
    // active.
    if (pressed && (object = m_manager.find(target))) {
        WindowObject& top = m_manager.topLevelOf(*object);
        if (!(top.exStyle & WS_EX_NOACTIVATE) && m_manager.keyboard().active() != top.handle)
            m_manager.keyboard().activate(top.handle, WA_CLICKACTIVE);
    }
    // Activation messages may have destroyed the target.
    if (!(object = m_manager.find(target)))
        return;
    const bool client = hit == HTCLIENT;
    // The press history is updated here even when the message that follows is dropped.
    const Message message = clickMessage(target, button, pressed, screenPoint, client);
    if (client) {
        const Point origin = m_manager.clientOriginOnScreen(*object);
        m_manager.send(target, message, keysHeld(), makeLParam(screenPoint.x - origin.x, screenPoint.y - origin.y));
    } else if (hit != HTNOWHERE && hit != HTERROR && hit != HTTRANSPARENT) {
        m_manager.send(target, message, static_cast<WParam>(hit), pointToLParam(screenPoint));
    }
}

Window InputRouter::setCapture(Window window)
{
    const Window previous = m_capture;
    // An unknown window leaves capture as it is and gets the current holder back.
    if (!m_manager.find(window))
        return previous;
    m_capture = window;
    // The old holder learns of the new one in lParam; capturing again with the same window sends
    // nothing.
    if (previous && previous != window)
        m_manager.send(previous, WM_CAPTURECHANGED, 0, static_cast<LParam>(window.value));
    return previous;
}

bool InputRouter::releaseCapture()
{
    const Window previous = m_capture;
    // Capture is cleared before WM_CAPTURECHANGED, so the old holder's handler already sees none.
    // Release always succeeds, even when nothing was captured.
    m_capture = {};
    if (previous)
        m_manager.send(previous, WM_CAPTURECHANGED, 0, 0);
    return true;
}

bool InputRouter::track(Window window, std::uint32_t flags, std::uint32_t hoverMs)
{
    if (!m_manager.find(window))
        return false;
    // Non-client leave requests are kept in their own list, apart from the client-area entries.
    if (flags & TME_NONCLIENT)
        return trackNonClientLeave(window, flags);
    auto existing = std::find_if(m_tracking.begin(), m_tracking.end(), [&](const Tracking& t) { return t.window == window; });
    if (flags & TME_CANCEL) {
        if (existing != m_tracking.end()) {
            if (flags & TME_LEAVE)
                existing->leave = false;
            if (flags & TME_HOVER) {
                existing->hover = false;
                m_manager.timers().stop(window, kHoverTimer, true);
            }
        }
        // Cancelling for a window with no entry still succeeds.
        return true;
    }
    if (existing == m_tracking.end())
        existing = m_tracking.insert(m_tracking.end(), Tracking { window });
    // A leave request already pending survives a later hover-only request.
    existing->leave = existing->leave || (flags & TME_LEAVE);
    if (flags & TME_HOVER) {
        existing->hover = true;
        // HOVER_DEFAULT becomes 400 ms.
        existing->hoverMs = hoverMs == HOVER_DEFAULT ? 400 : hoverMs;
        startHover(*existing);
    }
    // Asked while the mouse is already elsewhere: the leave is due at once.
    LResult hit = HTNOWHERE;
    // This compares against the window under the last known cursor, after transparent ones are
    // skipped. A window asking while the mouse is over one of its children therefore gets
    // WM_MOUSELEAVE at once. The message is posted, not sent, and a leave-only entry left with
    // nothing pending is removed at the next move.
    if ((flags & TME_LEAVE) && targetAt(m_cursor, hit) != window) {
        existing->leave = false;
        m_manager.posts().push({ window, WM_MOUSELEAVE, 0, 0, {} });
    }
    return true;
}

bool InputRouter::trackNonClientLeave(Window window, std::uint32_t flags)
{
    // Any earlier request for the window is dropped first, so the list holds each window at most
    // once; a cancel, or a call without TME_LEAVE, only removes it.
    std::erase(m_nonClientLeave, window);
    if ((flags & TME_CANCEL) || !(flags & TME_LEAVE))
        return true;
    LResult hit = HTNOWHERE;
    // The request waits only while the mouse is in the window's non-client area; otherwise
    // WM_NCMOUSELEAVE is posted at once.
    if (targetAt(m_cursor, hit) == window && hit != HTCLIENT)
        m_nonClientLeave.push_back(window);
    else
        m_manager.posts().push({ window, WM_NCMOUSELEAVE, 0, 0, {} });
    return true;
}

void InputRouter::startHover(const Tracking& tracking)
{
    InputRouter* router = this;
    m_manager.timers().start(tracking.window, kHoverTimer, true, tracking.hoverMs, m_manager.now(),
        [router](Window window, Message, std::uintptr_t, std::uint32_t) {
            // The timer is stopped first, so each request gives at most one WM_MOUSEHOVER.
            router->m_manager.timers().stop(window, kHoverTimer, true);
            // The entry is looked up again when the timer fires, because it may have been
            // cancelled or removed in the meantime.
            auto found = std::find_if(router->m_tracking.begin(), router->m_tracking.end(),
                [&](const Tracking& t) { return t.window == window; });
            WindowObject* object = router->m_manager.find(window);
            if (found == router->m_tracking.end() || !found->hover || !object)
                return;
            found->hover = false;
            const Point origin = router->m_manager.clientOriginOnScreen(*object);
            // The hover point is the last cursor position in the window's client coordinates.
            router->m_manager.send(window, WM_MOUSEHOVER, router->keysHeld(),
                makeLParam(router->m_cursor.x - origin.x, router->m_cursor.y - origin.y));
        });
}

void InputRouter::updateTracking(Window under, LResult hit)
{
    std::vector<Window> leavingFrame;
    // A non-client leave is due when the mouse is over another window or in this window's client
    // area.
    std::erase_if(m_nonClientLeave, [&](Window window) {
        const bool left = window != under || hit == HTCLIENT;
        if (left)
            leavingFrame.push_back(window);
        return left;
    });
    // Messages go out only after the list is pruned, so handlers that call trackMouseEvent again
    // change a settled list.
    for (Window window : leavingFrame)
        m_manager.send(window, WM_NCMOUSELEAVE, 0, 0);
    std::vector<Window> leaving;
    for (Tracking& tracking : m_tracking) {
        if (tracking.window == under) {
            // Each move inside the window restarts the wait, so the hover fires only after the
            // mouse has rested for hoverMs.
            if (tracking.hover)
                startHover(tracking); // the mouse moved: the rest starts again
            continue;
        }
        if (tracking.hover) {
            tracking.hover = false;
            m_manager.timers().stop(tracking.window, kHoverTimer, true);
        }
        if (tracking.leave) {
            tracking.leave = false;
            leaving.push_back(tracking.window);
        }
    }
    // Entries with nothing left to wait for are removed before any WM_MOUSELEAVE is sent, so a
    // handler can register anew.
    std::erase_if(m_tracking, [](const Tracking& t) { return !t.leave && !t.hover; });
    for (Window window : leaving)
        m_manager.send(window, WM_MOUSELEAVE, 0, 0);
}

void InputRouter::beginMoveSize(Window window, WParam command)
{
    WindowObject* object = m_manager.find(window);
    // A second loop cannot start while one runs.
    if (!object || m_moveSize)
        return;
    MinMaxInfo info;
    // Defaults of 1x1 minimum and twice the screen maximum go to WM_GETMINMAXINFO; only the
    // minimum track size is kept for the loop.
    info.minTrackSize = { 1, 1 };
    const Size screen = m_manager.presenter().screenSize();
    info.maxTrackSize = { screen.width * 2, screen.height * 2 };
    m_manager.send(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LParam>(&info));
    if (!(object = m_manager.find(window)))
        return;
    // The edge is the low four bits of an SC_SIZE command, for example SC_SIZE | 5 for the
    // top-right corner. Any other command moves the window.
    const int edge = (command & 0xFFF0) == SC_SIZE ? static_cast<int>(command & 0xF) : 0;
    // The loop starts from the last known cursor and the window's current rectangle.
    m_moveSize = MoveSize { window, edge, m_cursor, object->rect, info.minTrackSize };
    setCapture(window);
    m_manager.send(window, WM_ENTERSIZEMOVE, 0, 0);
    if (!m_leftDown)
        endMoveSize(); // nothing holds the window: the loop ends as soon as it starts
}

void InputRouter::continueMoveSize(Point screenPoint)
{
    const MoveSize loop = *m_moveSize;
    WindowObject* object = m_manager.find(loop.window);
    if (!object) {
        m_moveSize.reset();
        return;
    }
    // Offsets are always from the loop's start, so every step positions the window afresh from the
    // start rectangle.
    const int dx = screenPoint.x - loop.start.x;
    const int dy = screenPoint.y - loop.start.y;
    Rect r = loop.startRect;
    if (loop.edge == 0) {
        m_manager.setPosition(*object, ZOrder::Top, r.translated(dx, dy), SWP_NOSIZE | SWP_NOZORDER);
        return;
    }
    const bool left = loop.edge == 1 || loop.edge == 4 || loop.edge == 7;
    const bool right = loop.edge == 2 || loop.edge == 5 || loop.edge == 8;
    const bool top = loop.edge >= 3 && loop.edge <= 5;
    const bool bottom = loop.edge >= 6;
    // Each moving edge stops at the minimum size from the opposite edge. Example: top-left edge,
    // start rectangle (100, 100, 300, 250), minimum (50, 40), offset (180, 20): left becomes
    // min(280, 250) = 250 and top min(120, 210) = 120.
    if (left)
        r.left = std::min(r.left + dx, r.right - loop.minTrack.x);
    if (right)
        r.right = std::max(r.right + dx, r.left + loop.minTrack.x);
    if (top)
        r.top = std::min(r.top + dy, r.bottom - loop.minTrack.y);
    if (bottom)
        r.bottom = std::max(r.bottom + dy, r.top + loop.minTrack.y);
    m_manager.setPosition(*object, ZOrder::Top, r, SWP_NOZORDER);
}

void InputRouter::endMoveSize()
{
    // Call only while a loop runs. The loop is cleared before any message, so handlers see it
    // ended.
    const Window window = m_moveSize->window;
    m_moveSize.reset();
    // Capture is released only if the window still holds it.
    if (m_capture == window)
        releaseCapture();
    m_manager.send(window, WM_EXITSIZEMOVE, 0, 0);
}

// Sends no messages: it only clears state that still names the window.
void InputRouter::forget(Window window)
{
    if (m_capture == window)
        m_capture = {};
    if (m_moveSize && m_moveSize->window == window)
        m_moveSize.reset();
    if (m_lastDown && m_lastDown->window == window)
        m_lastDown.reset();
    std::erase_if(m_tracking, [&](const Tracking& t) { return t.window == window; });
    std::erase(m_nonClientLeave, window);
}

} // namespace platform::ui
