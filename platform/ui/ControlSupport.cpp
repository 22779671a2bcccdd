/*
 * Helpers shared by the built-in controls: converting 0x00BBGGRR colours to opaque ARGB, resolving
 * fonts through WM_GETFONT, asking the parent for colours, sending WM_COMMAND notifications, and a
 * painter bound to a canvas's clip and origin.
 */
#include "platform/ui/ControlSupport.h"

#include "base/Encoding.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Messaging.h"
#include "platform/ui/Windows.h"

namespace platform::ui {

gfx::Argb opaqueArgb(ColorRef colour)
{
    // Swaps red and blue: 0x00112233 becomes 0xFF332211.
    return 0xFF000000u | ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
}

gfx::Font drawingFont(Window window)
{
    const auto answered = static_cast<FontHandle>(sendMessage(window, WM_GETFONT, 0, 0));
    // A WM_GETFONT answer with no font spec falls back to the default GUI font's spec.
    return drawingFontFor(getFontSpec(answered).value_or(*getFontSpec(defaultGuiFont())));
}

ControlColour askControlColour(Window control, Message message, ControlColour defaults)
{
    ControlColour colours = defaults;
    const Window parent = getParent(control);
    // The parent edits the copy through wParam; a zero answer discards its edits and returns the
    // defaults.
    if (parent && sendMessage(parent, message, reinterpret_cast<WParam>(&colours), static_cast<LParam>(control.value)) != 0)
        return colours;
    return defaults;
}

LResult eraseWithControlColour(Window control, Message message, WParam canvasArgument, ColorRef defaultBack)
{
    const auto* canvas = reinterpret_cast<const Canvas*>(canvasArgument);
    const ControlColour colours = askControlColour(control, message, { 0x000000, defaultBack });
    if (canvas && canvas->surface && colours.backColour != kNoColour) {
        gfx::Painter painter(*canvas->surface);
        // Fills the clip in surface coordinates, without the canvas origin.
        painter.fillRectReplacing(canvas->clip.toGfx(), opaqueArgb(colours.backColour));
    }
    return 1;
}

void notifyParent(Window control, int code)
{
    const Window parent = getParent(control);
    if (parent)
        sendMessage(parent, WM_COMMAND, makeWParam(getDlgCtrlId(control), code), static_cast<LParam>(control.value));
}

std::string drawingText(const base::Text& text)
{
    return base::gbkToUtf8Lossy(text);
}

CanvasPainter::CanvasPainter(const Canvas& canvas)
{
    if (!canvas.surface || canvas.clip.isEmpty())
        return;
    m_painter = std::make_unique<gfx::Painter>(*canvas.surface);
    // Paired with restore in the destructor.
    m_painter->save();
    m_painter->clip(canvas.clip.toGfx());
    // The clip is set before translating, so it stays in surface coordinates while drawing is
    // relative to the origin.
    m_painter->translate(canvas.origin.x, canvas.origin.y);
}

CanvasPainter::~CanvasPainter()
{
    if (m_painter)
        m_painter->restore();
}

} // namespace platform::ui
