/*
 * Draws an edit's background over its whole window area on WM_NCPAINT: the back colour, then the
 * back picture, then the border. It then caches the client-area part of what it drew.
 * WM_ERASEBKGND copies that cache into the canvas passed in wParam, so erasing shows the same
 * background without drawing it again. Messages that can scroll or change the text invalidate the
 * edit with erase before being passed on.
 */
#include "platform/gfx/Painter.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Windows.h"
#include "skin/ControlProcs.h"
#include "skin/PropertyNames.h"

namespace skin {

namespace ui = platform::ui;
namespace gfx = platform::gfx;

void PaintEditFrame(Window edit)
{
    ui::WindowCanvas own(edit);
    const ui::Canvas& canvas = own.canvas();
    if (!canvas.surface)
        return;
    const ui::Rect bounds = ui::getWindowRect(edit);
    const int w = bounds.width(), h = bounds.height();
    const ui::Rect client = ui::getClientRect(edit);
    // Assumes the client area is centred in the window; for example, a 104-wide window with a
    // 100-wide client gives an offset of 2.
    const ui::Rect clientInWindow = client.translated((w - client.width()) / 2, (h - client.height()) / 2);
    {
        gfx::Painter painter(*canvas.surface);
        painter.clip(canvas.clip.toGfx());
        painter.translate(canvas.origin.x, canvas.origin.y);
        const gfx::Rect whole { 0, 0, w, h };
        const std::int32_t back = ui::getProperty(edit, kBackColorProperty);
        // kNoColor skips the fill, so the picture or nothing is shown.
        if (back != kNoColor)
            painter.fillRect(gfx::RectF(whole), ToArgb(static_cast<ColorRef>(back), 255));
        const ImageHandle picture = ui::getProperty(edit, kBackImageProperty);
        if (picture != 0)
            DrawPlacedPicture(painter, picture, ui::getProperty(edit, kBackTypeProperty), whole);
        const std::int32_t border = ui::getProperty(edit, kOrderColorProperty);
        if (border != kNoColor)
            painter.frameRect(whole, ToArgb(static_cast<ColorRef>(border), 255));
    }
    // Cached after the frame is drawn, so later erases copy the back colour and picture but not
    // the border outside the client area.
    ReplaceCache(edit, CopyFromCanvas(canvas, clientInWindow));
}

void EraseFromCache(Window edit, const ui::Canvas* canvas)
{
    // Erasing never asks for another paint: that would erase again and repaint without end.
    const gfx::Image cache = gfx::ImageTable::find(ui::getProperty(edit, kCacheBitmapProperty));
    // Without a canvas or a cache nothing is copied, yet the erase is still reported as done.
    if (canvas && !cache.isNull())
        CopyToCanvas(*canvas, cache.frame(), { 0, 0 });
}

LResult EditProc(Window window, Message message, WParam wParam, LParam lParam)
{
    switch (message) {
    case ui::WM_ERASEBKGND:
        // For this message, wParam carries a pointer to the paint canvas.
        EraseFromCache(window, reinterpret_cast<const ui::Canvas*>(wParam));
        return 1;
    case ui::WM_NCPAINT:
        PaintEditFrame(window);
        // Returns at once, so the previous procedure never draws its own frame.
        return 1;
    case ui::WM_GETDLGCODE:
    case ui::WM_KEYDOWN:
    case ui::WM_HSCROLL:
    case ui::WM_VSCROLL:
    case ui::WM_LBUTTONDOWN:
    case ui::WM_CUT:
    case ui::WM_PASTE:
        // These messages can scroll or change the text; invalidating with erase makes the
        // background repaint from the cache.
        ui::invalidateRect(window, nullptr, true);
        break;
    case ui::WM_NCDESTROY:
        ReleaseCache(window);
        ReleaseOwnedImages(window);
        // Resources are freed, and the message still reaches the previous procedure.
        break;
    default:
        break;
    }
    return CallPrevious(window, message, wParam, lParam);
}

} // namespace skin
