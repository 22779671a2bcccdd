/*
 * Keeps each control's cached background as an image-table handle stored in a window property, and
 * copies pixels between surfaces and paint canvases. Window coordinates are turned into
 * canvas-surface coordinates through the canvas origin or its toSurface mapping.
 */
#include "platform/gfx/Painter.h"
#include "platform/ui/Windows.h"
#include "skin/ControlProcs.h"
#include "skin/PropertyNames.h"

namespace skin {

namespace ui = platform::ui;
namespace gfx = platform::gfx;

void ReplaceCache(Window control, gfx::Surface pixels)
{
    // The old handle is removed first, so replacing the cache never leaves a stale image in the
    // table.
    ReleaseCache(control);
    ui::setProperty(control, kCacheBitmapProperty, gfx::ImageTable::add(gfx::Image::fromSurface(std::move(pixels))));
}

void ReleaseCache(Window control)
{
    const ImageHandle cache = ui::getProperty(control, kCacheBitmapProperty);
    // A handle of 0 means no cache; the property is reset to 0 so a second release does nothing.
    if (cache != 0) {
        gfx::ImageTable::remove(cache);
        ui::setProperty(control, kCacheBitmapProperty, 0);
    }
}

void CopyToCanvas(const ui::Canvas& canvas, const gfx::Surface& pixels, ui::Point at)
{
    // Does nothing when the canvas has no surface or the pixels are empty.
    if (!canvas.surface || pixels.isEmpty())
        return;
    gfx::Painter painter(*canvas.surface);
    painter.clip(canvas.clip.toGfx());
    painter.copySurface(pixels, gfx::Rect { 0, 0, pixels.width(), pixels.height() },
        { canvas.origin.x + at.x, canvas.origin.y + at.y });
}

gfx::Surface CopyFromCanvas(const ui::Canvas& canvas, const ui::Rect& area)
{
    gfx::Surface pixels(area.width(), area.height());
    // Without a source, the new surface is returned undrawn at the requested size.
    if (!canvas.surface || pixels.isEmpty())
        return pixels;
    gfx::Painter painter(pixels);
    // toSurface maps the window-coordinate area into the canvas surface's own coordinates.
    painter.copySurface(*canvas.surface, canvas.toSurface(area).toGfx(), { 0, 0 });
    return pixels;
}

} // namespace skin
