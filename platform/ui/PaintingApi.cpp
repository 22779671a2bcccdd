// Invalidation, paint scopes, layered pictures, regions, screen geometry and the tray icon.
#include "platform/gfx/Painter.h"
#include "platform/ui/CurrentDesktop.h"
#include "platform/ui/Painting.h"
#include "platform/ui/WindowManager.h"

namespace platform::ui {

namespace {

// Moves the client rectangle into top-level surface coordinates: a window whose origin is at (10,
// 20) in the top-level, with a client starting at (2, 3), gives a result starting at (12, 23).
Rect clientInTopLevel(WindowManager& manager, WindowObject& window)
{
    const Point origin = manager.originInTopLevel(window);
    return window.client.translated(origin.x, origin.y);
}

} // namespace

bool invalidateRect(Window window, const Rect* rect, bool erase)
{
    WindowManager* manager = currentManager();
    WindowObject* object = findWindow(window);
    if (!manager || !object)
        return false;
    const Rect client = clientInTopLevel(*manager, *object);
    // `rect` is in client coordinates; it is shifted into top-level coordinates and cut to the
    // client area, so it cannot reach the non-client part.
    const Rect area = rect ? rect->translated(client.left, client.top).intersected(client) : client;
    WindowObject& top = manager->topLevelOf(*object);
    // Pending areas are kept per top-level because children draw into its surface; the area is
    // also cut to the window's visible part before it is queued.
    manager->compositor().invalidate(top.handle, area.intersected(manager->visibleRectInTopLevel(*object)), erase);
    return true;
}

bool validateRect(Window window, const Rect* rect)
{
    WindowManager* manager = currentManager();
    WindowObject* object = findWindow(window);
    if (!manager || !object)
        return false;
    const Rect client = clientInTopLevel(*manager, *object);
    // The translated area is handed on without clipping to the client or the visible part.
    const Rect area = rect ? rect->translated(client.left, client.top) : client;
    manager->compositor().validate(manager->topLevelOf(*object).handle, area);
    return true;
}

bool updateWindow(Window window)
{
    WindowManager* manager = currentManager();
    WindowObject* object = findWindow(window);
    if (!manager || !object)
        return false;
    // Paints the top-level's whole pending area, not only this window's, since painting is per
    // top-level surface.
    manager->compositor().paintNow(manager->topLevelOf(*object).handle);
    return true;
}

bool redrawWindow(Window window)
{
    WindowManager* manager = currentManager();
    WindowObject* object = findWindow(window);
    if (!manager || !object)
        return false;
    // Marking the whole window first makes paintNow repaint it even when nothing was pending.
    manager->invalidateWindow(*object);
    manager->compositor().paintNow(manager->topLevelOf(*object).handle);
    return true;
}

PaintScope::PaintScope(Window window)
    : m_window(window)
{
    WindowManager* manager = currentManager();
    WindowObject* object = findWindow(window);
    if (!manager || !object)
        return;
    const Rect client = clientInTopLevel(*manager, *object);
    const auto& active = manager->compositor().activePaint();
    Rect clip;
    // Inside the compositor's own paint of this window, its clip and erase flag are reused;
    // otherwise the pending area, which comes back in client coordinates, is taken from the
    // compositor along with the erase flag.
    if (active && active->window == window) {
        clip = active->clip;
        m_erase = active->erase;
    } else {
        clip = manager->compositor().takePending(*object, m_erase).translated(client.left, client.top);
    }
    // The clip is in top-level coordinates; shifting back by the client's top-left gives paintRect
    // in client coordinates.
    m_paintRect = clip.translated(-client.left, -client.top);
    m_canvas = manager->compositor().canvasFor(*object, &clip);
    // Set after canvasFor, so drawing at (0, 0) lands on the client area's top-left corner.
    m_canvas.origin = { client.left, client.top };
}

PaintScope::~PaintScope() = default;

WindowCanvas::WindowCanvas(Window window, const std::optional<Rect>& limit)
    : m_window(window)
{
    WindowManager* manager = currentManager();
    WindowObject* object = findWindow(window);
    if (!manager || !object || !manager->isVisible(*object))
        return;
    if (!limit) {
        m_canvas = manager->compositor().canvasFor(*object, nullptr);
        return;
    }
    const Point origin = manager->originInTopLevel(*object);
    // `limit` is in window coordinates and moves by the window's origin in the top-level.
    const Rect inTopLevel = limit->translated(origin.x, origin.y);
    m_canvas = manager->compositor().canvasFor(*object, &inTopLevel);
}

WindowCanvas::~WindowCanvas()
{
    WindowManager* manager = currentManager();
    WindowObject* object = findWindow(m_window);
    // Only the clipped area is marked changed for the next flush; nothing is marked if the window
    // was destroyed while the canvas lived or the canvas was empty.
    if (manager && object && m_canvas.surface)
        manager->compositor().markChanged(manager->topLevelOf(*object).handle, m_canvas.clip);
}

gfx::Surface copyWindowPixels(Window window)
{
    WindowManager* manager = currentManager();
    WindowObject* object = findWindow(window);
    if (!manager || !object)
        return {};
    WindowObject& top = manager->topLevelOf(*object);
    const gfx::Surface* pixels = manager->compositor().surface(top.handle);
    if (!pixels)
        return {};
    const Point origin = manager->originInTopLevel(*object);
    gfx::Surface copy(object->rect.width(), object->rect.height());
    gfx::Painter painter(copy);
    // The window's full rectangle, at its origin in the top-level, is copied to (0, 0) of a
    // surface of the window's size.
    painter.copySurface(*pixels, Rect::fromSize(origin.x, origin.y, object->rect.width(), object->rect.height()).toGfx(), { 0, 0 });
    return copy;
}

bool updateLayeredWindow(Window window, const gfx::Surface& picture, std::optional<Point> position, std::uint8_t constantAlpha)
{
    return updateLayeredWindow(window, picture.clone(), position, constantAlpha);
}

bool updateLayeredWindow(Window window, gfx::Surface&& picture, std::optional<Point> position, std::uint8_t constantAlpha)
{
    WindowManager* manager = currentManager();
    WindowObject* object = findWindow(window);
    if (!manager || !object || object->isChild() || !(object->exStyle & WS_EX_LAYERED) || picture.isEmpty())
        return false;
    object->layered = LayeredMode::Picture;
    // The presenter is told only when the opacity actually changes.
    const bool faded = object->alpha != constantAlpha;
    object->alpha = constantAlpha;
    if (faded)
        manager->presenter().topLevelChanged(window, manager->topLevelInfo(*object));
    // Without a position the window keeps its top-left and takes the picture's size: a window at
    // (100, 50) given a 64 x 32 picture stays at (100, 50), sized 64 x 32.
    const Point at = position.value_or(Point { object->rect.left, object->rect.top });
    manager->setPosition(*object, ZOrder::Top, Rect::fromSize(at.x, at.y, picture.width(), picture.height()),
        SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    // The window is looked up again after setPosition, as it may be gone by then; the picture is
    // stored after the resize so both agree.
    if (!findWindow(window))
        return false;
    manager->compositor().setPicture(window, std::move(picture));
    return true;
}

bool releaseLayeredPicture(Window window)
{
    WindowManager* manager = currentManager();
    WindowObject* object = findWindow(window);
    if (!manager || !object || object->layered != LayeredMode::Picture || object->isVisibleSelf())
        return false;
    manager->compositor().releasePixels(window);
    return true;
}

bool setLayeredWindowAttributes(Window window, ColorRef colourKey, std::uint8_t alpha, std::uint32_t flags)
{
    WindowManager* manager = currentManager();
    WindowObject* object = findWindow(window);
    if (!manager || !object || object->isChild() || !(object->exStyle & WS_EX_LAYERED))
        return false;
    object->layered = LayeredMode::Attributes;
    object->colourKey = colourKey;
    // Without LWA_ALPHA the opacity is full: flags LWA_COLORKEY with alpha 128 still give 255.
    const std::uint8_t opacity = (flags & LWA_ALPHA) ? alpha : 255;
    const bool faded = object->alpha != opacity;
    object->alpha = opacity;
    object->layeredFlags = flags;
    if (faded)
        manager->presenter().topLevelChanged(window, manager->topLevelInfo(*object));
    // In this mode the window paints itself, so all of it is marked for repainting.
    manager->invalidateWindow(*object);
    return true;
}

bool setWindowRegion(Window window, std::optional<Region> region, bool redraw)
{
    WindowManager* manager = currentManager();
    WindowObject* object = findWindow(window);
    if (!manager || !object)
        return false;
    // The region is stored even when no redraw follows or the window is hidden.
    object->region = std::move(region);
    if (redraw && manager->isVisible(*object)) {
        manager->invalidateWindow(*object);
        WindowObject& top = manager->topLevelOf(*object);
        // The whole top-level surface, in its own coordinates from (0, 0), is marked changed so it
        // is presented again.
        manager->compositor().markChanged(top.handle, Rect::fromSize(0, 0, top.rect.width(), top.rect.height()));
    }
    return true;
}

std::optional<Region> getWindowRegion(Window window)
{
    WindowObject* object = findWindow(window);
    return object ? object->region : std::nullopt;
}

Size screenSize()
{
    WindowManager* manager = currentManager();
    return manager ? manager->presenter().screenSize() : Size {};
}

Rect workArea()
{
    WindowManager* manager = currentManager();
    return manager ? manager->presenter().workArea() : Rect {};
}

bool setTrayIcon(Window owner, Message callbackMessage, const gfx::Image& icon, const base::Text& tip)
{
    WindowManager* manager = currentManager();
    WindowObject* object = findWindow(owner);
    if (!manager || !object)
        return false;
    // A non-zero callback message is what removeTrayIcon takes as an icon being present.
    object->trayCallback = callbackMessage;
    manager->presenter().trayIconChanged(owner, icon, tip);
    return true;
}

bool removeTrayIcon(Window owner)
{
    WindowManager* manager = currentManager();
    WindowObject* object = findWindow(owner);
    if (!manager || !object || !object->trayCallback)
        return false;
    object->trayCallback = 0;
    manager->presenter().trayIconRemoved(owner);
    return true;
}

} // namespace platform::ui
