// Where windows are, what shows of them, and how they move, size, show and hide.
#include "platform/ui/Messages.h"
#include "platform/ui/WindowManager.h"

namespace platform::ui {

// A child's rect is relative to its parent's window rect, offset by the parent's client origin,
// while a top-level's rect is in screen coordinates. Positions are found by walking the parent
// chain and summing these offsets. setPosition, setVisibleBit, show, maximize and restore change
// the window's state, send the usual notifications, invalidate through the compositor and report
// to the presenter (top-level info, shown, iconified, web-view places). Sent messages may destroy
// the window, so the methods keep the handle and look the object up again with find after each
// send, stopping when it is gone.
WindowObject& WindowManager::topLevelOf(WindowObject& window)
{
    WindowObject* current = &window;
    while (current->isChild()) {
        WindowObject* parent = find(current->parent);
        if (!parent)
            break;
        current = parent;
    }
    return *current;
}

// Example: a child at (10, 5) in a parent whose client area starts at (2, 20) gives (12, 25), and
// a top-level gives (0, 0). The walk stops at a parent that no longer exists.
Point WindowManager::originInTopLevel(WindowObject& window)
{
    Point origin;
    WindowObject* current = &window;
    while (current->isChild()) {
        WindowObject* parent = find(current->parent);
        if (!parent)
            break;
        origin.x += current->rect.left + parent->client.left;
        origin.y += current->rect.top + parent->client.top;
        current = parent;
    }
    return origin;
}

Rect WindowManager::screenRect(WindowObject& window)
{
    const Rect top = topLevelOf(window).rect;
    const Point origin = originInTopLevel(window);
    return Rect::fromSize(top.left + origin.x, top.top + origin.y, window.rect.width(), window.rect.height());
}

Point WindowManager::clientOriginOnScreen(WindowObject& window)
{
    const Rect rect = screenRect(window);
    return { rect.left + window.client.left, rect.top + window.client.top };
}

// Clipped to each ancestor's client area in top-level coordinates, and empty when an ancestor
// hides it entirely. Each ancestor's origin is walked again, so the cost grows with the square of
// the depth.
Rect WindowManager::visibleRectInTopLevel(WindowObject& window)
{
    const Point origin = originInTopLevel(window);
    Rect visible = Rect::fromSize(origin.x, origin.y, window.rect.width(), window.rect.height());
    WindowObject* current = &window;
    while (current->isChild()) {
        WindowObject* parent = find(current->parent);
        if (!parent)
            break;
        const Point parentOrigin = originInTopLevel(*parent);
        visible = visible.intersected(parent->client.translated(parentOrigin.x, parentOrigin.y));
        current = parent;
    }
    return visible;
}

// Each level must be visible itself and not minimised, and must not have a minimised owner.
bool WindowManager::isVisible(WindowObject& window)
{
    for (WindowObject* current = &window; current; current = current->isChild() ? find(current->parent) : nullptr) {
        if (!current->isVisibleSelf() || current->minimized)
            return false;
        if (const WindowObject* owner = find(current->owner); owner && owner->minimized)
            return false;
    }
    return true;
}

bool WindowManager::isEnabled(WindowObject& window)
{
    for (WindowObject* current = &window; current; current = current->isChild() ? find(current->parent) : nullptr) {
        if (!current->isEnabledSelf())
            return false;
    }
    return true;
}

// Invalidates only the visible part, in the surface of the window's top-level.
void WindowManager::invalidateWindow(WindowObject& window)
{
    window.frameDirty = true;
    WindowObject& top = topLevelOf(window);
    m_compositor.invalidate(top.handle, visibleRectInTopLevel(window), true);
}

TopLevelInfo WindowManager::topLevelInfo(WindowObject& window)
{
    TopLevelInfo info;
    info.bounds = window.rect;
    info.topMost = isTopMostBand(window);
    info.toolWindow = (window.exStyle & WS_EX_TOOLWINDOW) != 0;
    info.noActivate = (window.exStyle & WS_EX_NOACTIVATE) != 0;
    info.title = window.text;
    info.owner = window.owner;
    // Full opacity (255) unless the window is layered.
    info.opacity = window.layered != LayeredMode::None ? window.alpha : 255;
    info.role = window.className;
    return info;
}

// Recurses through all descendants, handing each web view its screen rect and visibility; it walks
// a copy of each child list.
void WindowManager::placeWebViews(WindowObject& window)
{
    if (findClass(window.className) == findClass(kWebViewClass))
        m_presenter.webViewPlaced(window.handle, screenRect(window), isVisible(window));
    const std::vector<Window> children = window.children;
    for (Window child : children)
        if (WindowObject* object = find(child))
            placeWebViews(*object);
}

bool WindowManager::setPosition(WindowObject& requested, ZOrder order, Rect rect, std::uint32_t flags)
{
    const Window handle = requested.handle;
    // The window may still change or refuse the new place (the skin keeps its minimum size this way).
    WindowPos position { handle, order, rect.left, rect.top, rect.width(), rect.height(), flags };
    // Looked up again after the send, since a handler may destroy the window.
    send(handle, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LParam>(&position));
    WindowObject* found = find(handle);
    if (!found)
        return false;
    WindowObject& window = *found;
    // The flags come from the position the handler may have edited, so it can add SWP_NOMOVE or
    // SWP_NOSIZE.
    flags = position.flags;
    Rect target = window.rect;
    if (!(flags & SWP_NOMOVE))
        target = target.translated(position.x - target.left, position.y - target.top);
    if (!(flags & SWP_NOSIZE))
        target = Rect::fromSize(target.left, target.top, std::max(position.width, 0), std::max(position.height, 0));
    const bool moved = target.left != window.rect.left || target.top != window.rect.top;
    const bool sized = target.width() != window.rect.width() || target.height() != window.rect.height();
    const bool redraw = !(flags & SWP_NOREDRAW) && isVisible(window);

    if (redraw && (moved || sized) && window.isChild())
        invalidateWindow(window); // the place it leaves
    window.rect = target;
    // Among siblings the end of the list is the top: Bottom goes to the front and any other order
    // to the end. For a top-level, TopMost and NoTopMost set or clear WS_EX_TOPMOST before it is
    // raised.
    if (!(flags & SWP_NOZORDER)) {
        if (window.isChild()) {
            if (WindowObject* parent = find(window.parent)) {
                std::erase(parent->children, handle);
                if (order == ZOrder::Bottom)
                    parent->children.insert(parent->children.begin(), handle);
                else
                    parent->children.push_back(handle);
            }
        } else {
            if (order == ZOrder::TopMost)
                window.exStyle |= WS_EX_TOPMOST;
            else if (order == ZOrder::NoTopMost)
                window.exStyle &= ~WS_EX_TOPMOST;
            if (order == ZOrder::Bottom)
                lower(window);
            else
                raise(window);
        }
    }
    // A new size or frame needs the client area worked out again before WM_SIZE reports it.
    if (sized || (flags & SWP_FRAMECHANGED))
        recalculateClient(window);
    WindowObject* object = find(handle);
    if (!object)
        return false;
    if (!object->isChild()) {
        // Only top-levels have a compositor surface and presenter record to update.
        if (sized)
            m_compositor.resize(handle, { object->rect.width(), object->rect.height() });
        if (moved || sized || !(flags & SWP_NOZORDER))
            m_presenter.topLevelChanged(handle, topLevelInfo(*object));
    }
    WindowPos done { handle, order, target.left, target.top, target.width(), target.height(), flags };
    // Parts that did not change are flagged, so WM_WINDOWPOSCHANGED handlers can tell a real move
    // from a no-op.
    if (!moved)
        done.flags |= SWP_NOMOVE;
    if (!sized)
        done.flags |= SWP_NOSIZE;
    send(handle, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LParam>(&done));
    if (moved && (object = find(handle)))
        send(handle, WM_MOVE, 0, makeLParam(target.left + object->client.left, target.top + object->client.top));
    if (sized && (object = find(handle))) {
        const WParam kind = object->maximized ? SIZE_MAXIMIZED : SIZE_RESTORED;
        send(handle, WM_SIZE, kind, makeLParam(object->client.width(), object->client.height()));
    }
    if (!(object = find(handle)))
        return false;
    if (flags & SWP_FRAMECHANGED)
        object->frameDirty = true;
    // Invalidates the new place, after the old place was invalidated above for children.
    if ((redraw && (moved || sized)) || (flags & SWP_FRAMECHANGED && isVisible(*object)))
        invalidateWindow(*object);
    // Showing or hiding comes after positioning, so the window appears at its new place.
    if (flags & SWP_SHOWWINDOW)
        show(*object, (flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
    else if (flags & SWP_HIDEWINDOW)
        show(*object, SW_HIDE);
    if ((object = find(handle)) && (moved || sized))
        placeWebViews(*object);
    return true;
}

void WindowManager::setVisibleBit(WindowObject& window, bool visible)
{
    const Window handle = window.handle;
    // Nothing happens, not even WM_SHOWWINDOW, when the bit already matches.
    if (visible == window.isVisibleSelf())
        return;
    if (!visible && isVisible(window))
        invalidateWindow(window); // uncover what lies beneath
    window.style = visible ? (window.style | WS_VISIBLE) : (window.style & ~WS_VISIBLE);
    send(handle, WM_SHOWWINDOW, visible ? 1 : 0, 0);
    WindowObject* object = find(handle);
    if (!object)
        return;
    if (!visible) {
        // A hidden window gives up keyboard focus and mouse capture.
        m_keyboard.release(handle);
        if (m_input.capture() == handle)
            m_input.releaseCapture();
    } else {
        invalidateWindow(*object);
        // A top-level coming into view is shown whole, even parts that did not change.
        if (!object->isChild())
            m_compositor.markChanged(handle, Rect::fromSize(0, 0, object->rect.width(), object->rect.height()));
    }
    if (!object->isChild())
        m_presenter.topLevelShown(handle, visible && !object->minimized);
    placeWebViews(*object);
}

void WindowManager::maximize(WindowObject& window)
{
    const Window handle = window.handle;
    // The defaults come from the work area, and WM_GETMINMAXINFO may change the size and position.
    // A window that is already maximised is left alone, and restoreRect records where to return.
    const Rect area = m_presenter.workArea();
    MinMaxInfo info;
    info.maxSize = { area.width(), area.height() };
    info.maxPosition = { area.left, area.top };
    info.maxTrackSize = info.maxSize;
    send(handle, WM_GETMINMAXINFO, 0, reinterpret_cast<LParam>(&info));
    WindowObject* object = find(handle);
    if (!object || object->maximized)
        return;
    object->restoreRect = object->rect;
    object->maximized = true;
    object->style |= WS_MAXIMIZE;
    setPosition(*object, ZOrder::Top, Rect::fromSize(info.maxPosition.x, info.maxPosition.y, info.maxSize.x, info.maxSize.y),
        SWP_NOZORDER);
}

void WindowManager::restore(WindowObject& window)
{
    // Un-minimising comes first and returns early. A window that was maximised before minimising
    // goes back to maximised and reports SIZE_MAXIMIZED, and only a further restore returns it to
    // restoreRect.
    if (window.minimized) {
        window.minimized = false;
        window.style &= ~WS_MINIMIZE;
        if (!window.isChild()) {
            if (window.isVisibleSelf())
                m_presenter.topLevelIconified(window.handle, false);
            showOwned(window);
        }
        invalidateWindow(window);
        send(window.handle, WM_SIZE, window.maximized ? SIZE_MAXIMIZED : SIZE_RESTORED,
            makeLParam(window.client.width(), window.client.height()));
        return;
    }
    if (!window.maximized)
        return;
    window.maximized = false;
    window.style &= ~WS_MAXIMIZE;
    setPosition(window, ZOrder::Top, window.restoreRect, SWP_NOZORDER);
}

void WindowManager::showOwned(WindowObject& owner)
{
    // Owned windows leave the screen while their owner is minimised and come back with it.
    for (Window owned : ownedBy(owner.handle)) {
        WindowObject* object = find(owned);
        if (!object || !object->isVisibleSelf())
            continue;
        // isVisible also checks whether the owner is minimised, so this reports hidden on minimise
        // and shown on restore.
        m_presenter.topLevelShown(owned, isVisible(*object));
        if (isVisible(*object))
            m_compositor.markChanged(owned, Rect::fromSize(0, 0, object->rect.width(), object->rect.height()));
    }
}

// Returns whether the window was visible before the call.
bool WindowManager::show(WindowObject& window, int command)
{
    const Window handle = window.handle;
    const bool wasVisible = window.isVisibleSelf();
    switch (command) {
    case SW_HIDE:
        setVisibleBit(window, false);
        break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
        setVisibleBit(window, true);
        // Minimising acts only once; a repeat just keeps the visible bit.
        if (WindowObject* object = find(handle); object && !object->minimized) {
            object->minimized = true;
            object->style |= WS_MINIMIZE;
            m_keyboard.release(handle);
            if (!object->isChild()) {
                m_presenter.topLevelIconified(handle, true);
                showOwned(*object);
            }
            send(handle, WM_SIZE, SIZE_MINIMIZED, 0);
        }
        break;
    case SW_MAXIMIZE:
        setVisibleBit(window, true);
        if (WindowObject* object = find(handle))
            maximize(*object);
        break;
    case SW_RESTORE:
        setVisibleBit(window, true);
        if (WindowObject* object = find(handle))
            restore(*object);
        break;
    default:
        setVisibleBit(window, true);
        break;
    }
    WindowObject* object = find(handle);
    // Only SW_SHOW, SW_SHOWNORMAL, SW_MAXIMIZE and SW_RESTORE activate, and only top-levels
    // without WS_EX_NOACTIVATE; SW_SHOWNA and minimising never do.
    const bool activates = command == SW_SHOW || command == SW_SHOWNORMAL || command == SW_MAXIMIZE || command == SW_RESTORE;
    if (object && activates && !object->isChild() && !(object->exStyle & WS_EX_NOACTIVATE))
        m_keyboard.activate(handle, WA_ACTIVE);
    return wasVisible;
}

} // namespace platform::ui
