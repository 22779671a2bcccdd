/*
 * Paints image buttons and keeps their draw state in a window property. On WM_PAINT the pixels
 * under the button are cached as its background. PaintButton then draws the cache and the state's
 * picture into an offscreen surface and copies that to the screen. Paint, erase, focus and destroy
 * messages are handled before the previous procedure runs. Mouse, enable and set-state messages
 * are passed on first, and then the state is changed using the value read before the call.
 */
#include "platform/gfx/Painter.h"
#include "platform/ui/Input.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Windows.h"
#include "skin/ControlProcs.h"
#include "skin/PropertyNames.h"

namespace skin {

namespace ui = platform::ui;
namespace gfx = platform::gfx;

namespace {

// Sent by themed buttons to their own procedure to have them redrawn.
constexpr Message kRedrawRequest = 0xFFFFFFF4;

int drawState(Window control) { return ui::getProperty(control, kDrawStateProperty); }

} // namespace

void SetDrawState(Window control, int state, bool force)
{
    // Repaints only when the stored state changes, unless `force` asks for a repaint anyway.
    if (state != drawState(control)) {
        ui::setProperty(control, kDrawStateProperty, state);
        PaintButton(control);
    } else if (force) {
        PaintButton(control);
    }
}

void CaptureBackground(Window control, const ui::Canvas& canvas)
{
    const ui::Rect bounds = ui::getWindowRect(control);
    // The area starts at (0,0) in window coordinates and has the window's size, so the cache
    // covers the whole button.
    ReplaceCache(control, CopyFromCanvas(canvas, ui::Rect::fromSize(0, 0, bounds.width(), bounds.height())));
}

void PaintButton(Window control, const ui::Canvas* canvas)
{
    const gfx::Image cache = gfx::ImageTable::find(ui::getProperty(control, kCacheBitmapProperty));
    // Before the first WM_PAINT there is no cache, so nothing is drawn.
    if (cache.isNull())
        return;
    const ui::Rect bounds = ui::getWindowRect(control);
    gfx::Surface offscreen(bounds.width(), bounds.height());
    {
        // The painter is scoped so it is destroyed, and its drawing finished, before the offscreen
        // surface is copied out.
        gfx::Painter painter(offscreen);
        painter.drawImage(cache, gfx::RectF(0, 0, offscreen.width(), offscreen.height()));
        const ImageHandle picture = StateImage(control, drawState(control));
        // When no picture exists for the state or the normal slot, only the background is shown.
        if (picture != 0)
            DrawPlacedPicture(painter, picture, ui::getProperty(control, kBackTypeProperty),
                { 0, 0, offscreen.width(), offscreen.height() });
    }
    if (canvas) {
        CopyToCanvas(*canvas, offscreen, { 0, 0 });
        return;
    }
    ui::WindowCanvas own(control);
    CopyToCanvas(own.canvas(), offscreen, { 0, 0 });
}

LResult ButtonProc(Window window, Message message, WParam wParam, LParam lParam)
{
    // Read once, before the previous procedure can change anything; every transition below uses
    // this earlier state.
    const int state = drawState(window);
    switch (message) {
    case ui::WM_PAINT: {
        ui::PaintScope scope(window);
        // The background is captured again on every paint, before the button's own pixels are
        // drawn over it.
        CaptureBackground(window, scope.canvas());
        PaintButton(window, &scope.canvas());
        return 0;
    }
    case ui::WM_NCPAINT:
        return 0;
    case ui::WM_ERASEBKGND:
        // Reports the erase as done without drawing, so the background under the button is kept
        // for capture.
        return 1;
    case ui::WM_SETFOCUS:
        ui::setProperty(window, kIsFocusProperty, 1);
        // A pressed button that gains focus is shown hovered.
        if (state == Down)
            SetDrawState(window, Over, true);
        return 0;
    case ui::WM_KILLFOCUS:
        ui::setProperty(window, kIsFocusProperty, 0);
        if (state == Over)
            SetDrawState(window, Normal, true);
        return 0;
    case ui::WM_NCDESTROY:
        // Both image resources are freed before the previous procedure sees the final message.
        ReleaseCache(window);
        ReleaseOwnedImages(window);
        return CallPrevious(window, message, wParam, lParam);
    default:
        break;
    }

    const LResult result = CallPrevious(window, message, wParam, lParam);
    switch (message) {
    case ui::WM_MOUSEMOVE:
        // Only on the first move into the button: leave tracking is requested so WM_MOUSELEAVE
        // will later reset the state.
        if (state != Over && state != Down) {
            ui::trackMouseEvent(window, ui::TME_LEAVE);
            SetDrawState(window, Over, true);
        }
        break;
    case ui::WM_MOUSELEAVE:
        SetDrawState(window, Normal, true);
        break;
    case ui::WM_LBUTTONDOWN:
        SetDrawState(window, Down, true);
        break;
    case ui::WM_LBUTTONUP:
        // A release shows Over only when the button was Down before this message; otherwise it
        // returns to Normal.
        SetDrawState(window, state == Down ? Over : Normal, true);
        break;
    case ui::WM_ENABLE:
        SetDrawState(window, wParam != 0 ? Normal : Disabled, true);
        break;
    case ui::BM_SETSTATE: {
        const bool focused = ui::getProperty(window, kIsFocusProperty) != 0;
        // Called without force, and PaintButton follows anyway, so the button always repaints; a
        // changed state paints twice.
        SetDrawState(window, wParam == 1 ? Down : focused ? Over : Normal, false);
        PaintButton(window);
        break;
    }
    case kRedrawRequest:
        PaintButton(window);
        break;
    default:
        break;
    }
    return result;
}

} // namespace skin
