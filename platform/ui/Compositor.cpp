/*
 * Keeps, for each top-level window, a pixel surface made on demand, a pending area to repaint and
 * a changed area to present. invalidate grows the pending area and wakes the presenter when it was
 * empty. paintAndFlush runs paintNow over the window stack: it sends WM_NCPAINT, WM_ERASEBKGND and
 * WM_PAINT down each window tree, parents before children, then presents. Windows with a colour
 * key, opacity or region are presented from a finished copy, which is redone only where pixels
 * changed unless the finish or the size changed. Layered windows given a picture skip painting and
 * present that picture.
 */
#include "platform/ui/Compositor.h"

#include "platform/ui/ControlSupport.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WindowManager.h"

namespace platform::ui {

namespace {

Rect wholeOf(const gfx::Surface& surface)
{
    return Rect::fromSize(0, 0, surface.width(), surface.height());
}

Rect wholeOf(Size size)
{
    return Rect::fromSize(0, 0, size.width, size.height);
}

} // namespace

void Compositor::attach(Window topLevel, Size size)
{
    // Replacing the map entry drops any earlier surface and finished copy, and marks the whole
    // window pending, erased and changed.
    m_pixels[topLevel.value] = Pixels { .size = size, .pending = wholeOf(size), .erase = true, .changed = wholeOf(size) };
}

gfx::Surface& Compositor::paintableSurface(Pixels& pixels)
{
    if (pixels.surface.isEmpty())
        pixels.surface = gfx::Surface(pixels.size.width, pixels.size.height);
    return pixels.surface;
}

void Compositor::detach(Window topLevel)
{
    m_pixels.erase(topLevel.value);
}

void Compositor::resize(Window topLevel, Size size)
{
    auto found = m_pixels.find(topLevel.value);
    if (found == m_pixels.end())
        return;
    // The same size keeps the pixels; a new size goes through attach, which drops the surface.
    if (found->second.size == size)
        return;
    attach(topLevel, size);
}

void Compositor::invalidate(Window topLevel, const Rect& area, bool erase)
{
    auto found = m_pixels.find(topLevel.value);
    if (found == m_pixels.end())
        return;
    // Clipped to the window, so the pending area never reaches outside it, and an area wholly
    // outside adds no work.
    const Rect clipped = area.intersected(wholeOf(found->second.size));
    if (clipped.isEmpty())
        return;
    // A repaint asked for outside input and timers must still reach the screen: have the loop run.
    if (found->second.pending.isEmpty())
        m_manager.presenter().wakeFromAnyThread();
    found->second.pending = found->second.pending.united(clipped);
    // Erase is sticky: once any invalidation asks for it, the whole pending area is erased at the
    // next paint.
    found->second.erase = found->second.erase || erase;
}

void Compositor::validate(Window topLevel, const Rect& area)
{
    auto found = m_pixels.find(topLevel.value);
    // Pending is one rectangle, so only an area covering all of it clears it; a partial cover
    // leaves it untouched.
    if (found != m_pixels.end() && area.intersected(found->second.pending) == found->second.pending)
        found->second.pending = {};
}

void Compositor::markChanged(Window topLevel, const Rect& area)
{
    auto found = m_pixels.find(topLevel.value);
    if (found != m_pixels.end())
        found->second.changed = found->second.changed.united(area.intersected(wholeOf(found->second.size)));
}

gfx::Surface* Compositor::surface(Window topLevel)
{
    auto found = m_pixels.find(topLevel.value);
    // Null both for unknown windows and for ones not yet painted.
    return found == m_pixels.end() || found->second.surface.isEmpty() ? nullptr : &found->second.surface;
}

Canvas Compositor::canvasFor(WindowObject& window, const Rect* limit)
{
    Canvas canvas;
    WindowObject& top = m_manager.topLevelOf(window);
    // A window showing a given picture has only that: without one there is nothing to draw on.
    if (auto found = m_pixels.find(top.handle.value); found != m_pixels.end())
        canvas.surface = top.layered == LayeredMode::Picture ? surface(top.handle) : &paintableSurface(found->second);
    // Origin and clip are in top-level coordinates; paintTree swaps the origin for the client's
    // when erasing.
    canvas.origin = m_manager.originInTopLevel(window);
    canvas.clip = m_manager.visibleRectInTopLevel(window);
    if (limit)
        canvas.clip = canvas.clip.intersected(*limit);
    return canvas;
}

Rect Compositor::takePending(WindowObject& window, bool& erase)
{
    WindowObject& top = m_manager.topLevelOf(window);
    auto found = m_pixels.find(top.handle.value);
    if (found == m_pixels.end())
        return {};
    const Point origin = m_manager.originInTopLevel(window);
    // Pending is in top-level coordinates, so the client is moved there before intersecting, and
    // the result is moved back. For example, origin (10,20), client left/top (3,25) and an area at
    // (15,50) return (2,5).
    const Rect clientInTop = window.client.translated(origin.x, origin.y);
    const Rect area = found->second.pending.intersected(clientInTop).intersected(m_manager.visibleRectInTopLevel(window));
    // The erase flag is reported but left set, for any part of pending that belongs to other
    // windows.
    erase = found->second.erase;
    if (!area.isEmpty())
        markChanged(top.handle, area);
    // Only the part that was the whole pending area can be dropped; the rest stays for the cycle.
    if (area == found->second.pending)
        found->second.pending = {};
    return area.translated(-origin.x - window.client.left, -origin.y - window.client.top);
}

void Compositor::paintTree(Window handle, const Rect& area, bool erase)
{
    WindowObject* window = m_manager.find(handle);
    // Hidden or minimized windows skip their whole subtree, children included.
    if (!window || !window->isVisibleSelf() || window->minimized)
        return;
    const Rect visible = m_manager.visibleRectInTopLevel(*window);
    const Rect clip = visible.intersected(area);
    // A window is visited when the area touches it or its frame was marked dirty.
    if (!clip.isEmpty() || window->frameDirty) {
        const Point origin = m_manager.originInTopLevel(*window);
        const Rect clientInTop = window->client.translated(origin.x, origin.y);
        // The frame is touched when part of the clip lies outside the client rectangle.
        const bool frameTouched = !clip.isEmpty() && clip.intersected(clientInTop) != clip;
        if ((window->frameDirty || frameTouched) && !visible.isEmpty()) {
            window->frameDirty = false;
            m_manager.send(handle, WM_NCPAINT, 1, 0);
        }
        const Rect clientClip = clip.intersected(clientInTop);
        // The window is looked up again because the WM_NCPAINT handler may have destroyed it.
        if (!clientClip.isEmpty() && (window = m_manager.find(handle))) {
            // Set only around the erase and paint sends, so their handlers can find their clip
            // through activePaint.
            m_activePaint = ActivePaint { handle, clientClip, erase };
            if (erase) {
                Canvas canvas = canvasFor(*window, &clientClip);
                // Erasing draws relative to the client's corner, not the window's.
                canvas.origin = { clientInTop.left, clientInTop.top };
                m_manager.send(handle, WM_ERASEBKGND, reinterpret_cast<WParam>(&canvas), 0);
            }
            m_manager.send(handle, WM_PAINT, 0, 0);
            m_activePaint.reset();
        }
    }
    // Looked up again because the paint handlers may have destroyed the window.
    if (!(window = m_manager.find(handle)))
        return;
    // The children are copied because handlers may add or remove children during the recursion.
    const std::vector<Window> children = window->children;
    for (Window child : children)
        paintTree(child, area, erase);
}

void Compositor::paintNow(Window topLevel)
{
    WindowObject* top = m_manager.find(topLevel);
    auto found = m_pixels.find(topLevel.value);
    // Unknown or invisible windows keep their pending area for a later pass.
    if (!top || found == m_pixels.end() || !m_manager.isVisible(*top))
        return;
    // A window showing a given picture paints nothing itself.
    if (top->layered == LayeredMode::Picture)
        found->second.pending = {};
    else
        paintableSurface(found->second);
    // Several rounds: a paint handler may invalidate again, but never loops for ever.
    for (int round = 0; round < 4; ++round) {
        // Refetched each round, because a handler that attaches or detaches a window can
        // invalidate the iterator.
        found = m_pixels.find(topLevel.value);
        if (found == m_pixels.end() || found->second.pending.isEmpty())
            break;
        const Rect area = found->second.pending;
        const bool erase = found->second.erase;
        // Cleared before painting, so invalidations made by handlers land in the next round;
        // whatever is left after four rounds stays for the next pass.
        found->second.pending = {};
        found->second.erase = false;
        // The whole area is presented, even parts that no window painted.
        found->second.changed = found->second.changed.united(area);
        paintTree(topLevel, area, erase);
    }
    if ((top = m_manager.find(topLevel)) && (found = m_pixels.find(topLevel.value)) != m_pixels.end())
        present(*top, found->second);
}

void Compositor::paintAndFlush()
{
    // A copy, as painting may change the stack; a nested pass finds the buffer taken and makes its own.
    std::vector<Window> order = std::move(m_paintOrder);
    // assign reuses the buffer's capacity.
    order.assign(m_manager.stack().begin(), m_manager.stack().end());
    for (Window topLevel : order)
        paintNow(topLevel);
    m_paintOrder = std::move(order);
}

bool Compositor::needsFinishing(const WindowObject& topLevel) const
{
    // A colour key counts only for attribute-layered windows, opacity below 255 for any layered
    // kind, and a region for any window.
    const bool keyed = topLevel.layered == LayeredMode::Attributes && (topLevel.layeredFlags & LWA_COLORKEY);
    const bool faded = topLevel.layered != LayeredMode::None && topLevel.alpha != 255;
    return keyed || faded || topLevel.region.has_value();
}

void Compositor::present(WindowObject& topLevel, Pixels& pixels)
{
    // Returns before clearing changed, so changes gathered while the window is hidden are
    // presented once it shows.
    if (pixels.changed.isEmpty() || pixels.surface.isEmpty() || !m_manager.isVisible(topLevel))
        return;
    const Rect changed = pixels.changed;
    pixels.changed = {};
    if (!needsFinishing(topLevel)) {
        // Forgetting finishedWith forces a full refinish if a finish is needed later, since
        // finished is now stale.
        pixels.finishedWith.reset();
        m_manager.presenter().present(topLevel.handle, pixels.surface, changed);
        return;
    }
    // Finishing walks pixel by pixel, so only what changed is finished again, unless the
    // finish itself (key, opacity, region) or the size changed.
    const Finish finish = finishOf(topLevel);
    Rect area = changed;
    if (pixels.finishedWith != finish || pixels.finished.width() != pixels.surface.width()
        || pixels.finished.height() != pixels.surface.height()) {
        pixels.finished = pixels.surface.clone();
        pixels.finishedWith = finish;
        area = wholeOf(pixels.surface);
    } else {
        // Only the changed area is copied fresh from the surface, so pixels finished earlier
        // elsewhere are not finished twice.
        gfx::Painter(pixels.finished).copySurface(pixels.surface, area.toGfx(), { area.left, area.top });
    }
    finishArea(finish, pixels.finished, area);
    m_manager.presenter().present(topLevel.handle, pixels.finished, area);
}

Compositor::Finish Compositor::finishOf(const WindowObject& topLevel)
{
    Finish finish;
    finish.keyed = topLevel.layered == LayeredMode::Attributes && (topLevel.layeredFlags & LWA_COLORKEY);
    // The key is stored opaque, so that finishArea, which forces alpha to 0xFF before comparing,
    // ignores pixel alpha.
    finish.key = finish.keyed ? opaqueArgb(topLevel.colourKey) : 0;
    finish.opacity = topLevel.layered != LayeredMode::None ? topLevel.alpha : 255;
    finish.region = topLevel.region;
    return finish;
}

void Compositor::finishArea(const Finish& finish, gfx::Surface& picture, const Rect& area)
{
    const Rect inside = area.intersected(wholeOf(picture));
    for (int y = inside.top; y < inside.bottom; ++y) {
        for (int x = inside.left; x < inside.right; ++x) {
            const gfx::Argb colour = picture.pixel(x, y);
            // Pixels matching the key and pixels outside the region become fully transparent zero.
            const bool hole = (finish.keyed && (colour | 0xFF000000u) == finish.key)
                || (finish.region && !finish.region->contains({ x, y }));
            if (hole) {
                picture.setPixel(x, y, 0);
            } else if (finish.opacity != 255) {
                // Alpha is scaled with rounding and RGB is kept. For example, alpha 255 at opacity
                // 128 gives (32640 + 127) / 255 = 128.
                const unsigned alpha = ((colour >> 24) * finish.opacity + 127) / 255;
                picture.setPixel(x, y, (alpha << 24) | (colour & 0xFFFFFF));
            }
        }
    }
}

bool Compositor::showsPixel(WindowObject& topLevel, Point local)
{
    gfx::Surface* pixels = surface(topLevel.handle);
    // There is no visible pixel without a surface, or when a layered window is fully transparent.
    if (!pixels || (topLevel.layered != LayeredMode::None && topLevel.alpha == 0))
        return false;
    const gfx::Argb colour = pixels->pixel(local.x, local.y);
    if (topLevel.layered == LayeredMode::Attributes && (topLevel.layeredFlags & LWA_COLORKEY)
        && (colour | 0xFF000000u) == opaqueArgb(topLevel.colourKey))
        return false;
    // Any non-zero alpha shows; opacity below 255 alone does not hide a pixel.
    return (colour >> 24) != 0;
}

void Compositor::setPicture(Window topLevel, gfx::Surface&& picture)
{
    auto found = m_pixels.find(topLevel.value);
    if (found == m_pixels.end())
        return;
    found->second.surface = std::move(picture);
    // The size follows the picture, so a later resize to that size keeps it.
    found->second.size = { found->second.surface.width(), found->second.surface.height() };
    // Nothing is left to paint; the whole picture is marked for presenting.
    found->second.pending = {};
    found->second.changed = wholeOf(found->second.surface);
}

void Compositor::releasePixels(Window topLevel)
{
    auto found = m_pixels.find(topLevel.value);
    if (found == m_pixels.end())
        return;
    // Only the size is kept. With pending and changed emptied, a later paintNow makes a blank
    // surface but neither paints nor presents until something invalidates.
    found->second = Pixels { .size = found->second.size };
}

} // namespace platform::ui
