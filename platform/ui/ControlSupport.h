#pragma once
// Small pieces the built-in controls share: colours, fonts, notifications and painters (internal).
#include "base/Text.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Painter.h"
#include "platform/ui/MessageData.h"
#include "platform/ui/Painting.h"
#include "platform/ui/Types.h"

#include <memory>
#include <string>

namespace platform::ui {

// An opaque ARGB colour from a 0x00BBGGRR one.
gfx::Argb opaqueArgb(ColorRef colour);
// The drawing font of a window: its WM_GETFONT answer, else the default GUI font.
gfx::Font drawingFont(Window window);
// The colours the parent wants for a control (WM_CTLCOLOR* message); `defaults` when it does not answer.
ControlColour askControlColour(Window control, Message message, ControlColour defaults);
// WM_ERASEBKGND of a control: fills the canvas (wParam) with the back colour the parent gives
// through `message`, or `defaultBack`; kNoColour leaves the parent's pixels. Returns 1.
LResult eraseWithControlColour(Window control, Message message, WParam canvasArgument, ColorRef defaultBack);
// WM_COMMAND to the parent with the control's id and `code`.
void notifyParent(Window control, int code);
// GBK text as UTF-8 for drawing.
std::string drawingText(const base::Text& text);

// A painter set up for a canvas: clipped to it and with its origin; draws nothing on an empty canvas.
class CanvasPainter {
public:
    explicit CanvasPainter(const Canvas& canvas);
    ~CanvasPainter();
    CanvasPainter(const CanvasPainter&) = delete;
    CanvasPainter& operator=(const CanvasPainter&) = delete;

    bool isReady() const { return m_painter != nullptr; }
    gfx::Painter& painter() { return *m_painter; }

private:
    std::unique_ptr<gfx::Painter> m_painter;
};

} // namespace platform::ui
