// Moving a window within the tree: a pop-up becomes a child and back.
#include "platform/ui/CurrentDesktop.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WindowManager.h"

namespace platform::ui {

bool WindowManager::reparent(WindowObject& window, Window parent)
{
    const Window handle = window.handle;
    WindowObject* newParent = find(parent);
    // A null parent means becoming a top-level; a non-null one that names no window fails.
    if (parent && !newParent)
        return false;
    // A window cannot go under itself or its own descendants.
    for (WindowObject* above = newParent; above; above = above->isChild() ? find(above->parent) : nullptr)
        if (above->handle == handle)
            return false;
    const bool wasChild = window.isChild();
    // Already under the requested parent, or already a top-level with none asked, changes nothing
    // and succeeds.
    if (wasChild && window.parent == parent)
        return true;
    if (!wasChild && !parent)
        return true;

    if (isVisible(window))
        invalidateWindow(window); // what it leaves behind
    // Keyboard focus and mouse capture held by the window are let go before it moves.
    m_keyboard.release(handle);
    if (m_input.capture() == handle)
        m_input.releaseCapture();
    if (wasChild) {
        if (WindowObject* oldParent = find(window.parent))
            std::erase(oldParent->children, handle);
    } else {
        std::erase(m_stack, handle);
        m_compositor.detach(handle);
        m_presenter.topLevelDestroyed(handle);
    }

    // The child bit follows the link, so the window never counts as both or neither.
    window.parent = parent;
    // Ownership is cleared either way, so a window made top-level again starts with no owner.
    window.owner = {};
    if (newParent) {
        // WS_POPUP is cleared so the window is never both a pop-up and a child.
        window.style = (window.style & ~WS_POPUP) | WS_CHILD;
        newParent->children.push_back(handle); // the top of its new siblings
    } else {
        window.style &= ~WS_CHILD;
        // A new top-level gets the same links create makes: stack, compositor surface, presenter,
        // then raise into its band.
        m_stack.push_back(handle);
        m_compositor.attach(handle, { window.rect.width(), window.rect.height() });
        m_presenter.topLevelCreated(handle, topLevelInfo(window));
        raise(window);
        if (window.isVisibleSelf()) {
            // The surface is new, so all of it is marked changed.
            m_compositor.markChanged(handle, Rect::fromSize(0, 0, window.rect.width(), window.rect.height()));
            m_presenter.topLevelShown(handle, !window.minimized);
        }
    }
    // Repaints the window at its new place.
    if (isVisible(window))
        invalidateWindow(window);
    placeWebViews(window);
    return true;
}

Window setParent(Window window, Window parent)
{
    WindowObject* object = findWindow(window);
    if (!object)
        return {};
    // The previous parent is read before reparent replaces the link; a top-level reports 0.
    const Window previous = object->isChild() ? object->parent : Window {};
    if (!currentManager()->reparent(*object, parent))
        return {};
    return previous;
}

ColorRef setWindowBackground(Window window, ColorRef colour)
{
    WindowObject* object = findWindow(window);
    if (!object)
        return kNoColour;
    const ColorRef previous = object->background;
    // An unchanged colour returns at once, with no repaint.
    if (previous == colour)
        return previous;
    object->background = colour;
    currentManager()->invalidateWindow(*object);
    return previous;
}

} // namespace platform::ui
