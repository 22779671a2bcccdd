// Buttons of style BS_GROUPBOX: a framed caption drawn over whatever lies beneath, never clicked.
#include "platform/ui/BuiltinClasses.h"
#include "platform/ui/ControlSupport.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Messaging.h"
#include "platform/ui/SystemColours.h"
#include "platform/ui/Windows.h"

namespace platform::ui {

namespace {

constexpr int kCaptionIndent = 8;

void paintGroupBox(Window box, const Canvas& canvas)
{
    CanvasPainter painter(canvas);
    if (!painter.isReady())
        return;
    gfx::Painter& p = painter.painter();
    const Rect client = getClientRect(box);
    const gfx::Font font = drawingFont(box);
    const std::string caption = drawingText(getWindowText(box));
    const gfx::Point captionSize = gfx::Painter::measureText(caption, font);
    // The frame runs through the middle of the caption line and breaks where the caption stands.
    const double lineY = captionSize.y / 2 + 0.5;
    const double right = client.width() - 0.5, bottom = client.height() - 0.5;
    const gfx::Argb frame = opaqueArgb(getSysColor(COLOR_BTNSHADOW));
    const double gapStart = kCaptionIndent - 2.0;
    const double gapEnd = caption.empty() ? gapStart : kCaptionIndent + captionSize.x + 2.0;
    p.drawLine({ 0.5, lineY }, { gapStart, lineY }, frame);
    p.drawLine({ gapEnd, lineY }, { right, lineY }, frame);
    p.drawLine({ 0.5, lineY }, { 0.5, bottom }, frame);
    p.drawLine({ right, lineY }, { right, bottom }, frame);
    p.drawLine({ 0.5, bottom }, { right, bottom }, frame);
    const ControlColour colours = askControlColour(box, WM_CTLCOLORSTATIC, { 0x000000, kNoColour });
    const gfx::Argb text = isWindowEnabled(box) ? opaqueArgb(colours.textColour) : opaqueArgb(getSysColor(COLOR_GRAYTEXT));
    p.drawText(caption, gfx::RectF(kCaptionIndent, 0, captionSize.x, captionSize.y), font, text);
}

} // namespace

LResult groupBoxProcedure(Window box, Message message, WParam wParam, LParam lParam)
{
    switch (message) {
    case WM_NCHITTEST:
        // The controls framed by it take the mouse, not the frame.
        return HTTRANSPARENT;
    case WM_ERASEBKGND:
        return 1; // what lies beneath shows through, unless a procedure in front fills it
    case WM_SETTEXT:
    case WM_ENABLE: {
        const LResult result = defWindowProcedure(box, message, wParam, lParam);
        invalidateRect(box, nullptr, true);
        return result;
    }
    case WM_PAINT: {
        PaintScope scope(box);
        paintGroupBox(box, scope.canvas());
        return 0;
    }
    default:
        return defWindowProcedure(box, message, wParam, lParam);
    }
}

} // namespace platform::ui
