// The Static class: a line of text on its parent's background, optionally reporting clicks.
#include "platform/ui/BuiltinClasses.h"
#include "platform/ui/ControlSupport.h"
#include "platform/ui/CurrentDesktop.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Messaging.h"
#include "platform/ui/WindowObject.h"
#include "platform/ui/Windows.h"

namespace platform::ui {

namespace {

gfx::HorizontalAlign alignmentOf(std::uint32_t style)
{
    switch (style & 0x3) {
    case SS_CENTER:
        return gfx::HorizontalAlign::Centre;
    case SS_RIGHT:
        return gfx::HorizontalAlign::Far;
    default:
        return gfx::HorizontalAlign::Near;
    }
}

} // namespace

LResult staticProcedure(Window label, Message message, WParam wParam, LParam lParam)
{
    WindowObject* object = findWindow(label);
    if (!object)
        return 0;
    switch (message) {
    case WM_GETFONT:
        return object->font ? object->font : defaultGuiFont();
    case WM_NCHITTEST:
        // Without SS_NOTIFY a label is part of its parent's surface to the mouse.
        return (object->style & SS_NOTIFY) ? HTCLIENT : HTTRANSPARENT;
    case WM_LBUTTONDOWN:
        // A label reports the press itself, as the classic one does; nothing waits for the release.
        if (object->style & SS_NOTIFY)
            notifyParent(label, STN_CLICKED);
        return 0;
    case WM_SETTEXT: {
        const LResult result = defWindowProcedure(label, message, wParam, lParam);
        invalidateRect(label, nullptr, true);
        return result;
    }
    case WM_ERASEBKGND:
        return eraseWithControlColour(label, WM_CTLCOLORSTATIC, wParam, kNoColour);
    case WM_PAINT: {
        PaintScope scope(label);
        CanvasPainter painter(scope.canvas());
        if (painter.isReady()) {
            const ControlColour colours = askControlColour(label, WM_CTLCOLORSTATIC, { 0x000000, kNoColour });
            const gfx::Argb colour = isWindowEnabled(label) ? opaqueArgb(colours.textColour) : 0xFF8C8C8C;
            painter.painter().drawText(drawingText(getWindowText(label)), gfx::RectF(getClientRect(label).toGfx()),
                drawingFont(label), colour, alignmentOf(getWindowStyle(label)), gfx::VerticalAlign::Centre);
        }
        return 0;
    }
    default:
        return defWindowProcedure(label, message, wParam, lParam);
    }
}

} // namespace platform::ui
