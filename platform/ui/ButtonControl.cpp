// The Button class: push buttons, check boxes and owner-drawn buttons that report clicks to their parent.
#include "platform/ui/BuiltinClasses.h"
#include "platform/ui/ControlSupport.h"
#include "platform/ui/CurrentDesktop.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Input.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Messaging.h"
#include "platform/ui/WindowObject.h"
#include "platform/ui/Windows.h"

namespace platform::ui {

namespace {

// Per-button state kept in the window's control data. check holds the BST_* value, pushed is the
// drawn-down look, and spaceHeld pairs a space key-up with an earlier key-down so that a stray
// release does not click.
struct ButtonState : ControlData {
    WParam check { BST_UNCHECKED };
    bool pushed { false };
    bool focused { false };
    bool spaceHeld { false };
};

// The kind is read from the style on each call, so a BM_SETSTYLE change takes effect at the next
// message.
std::uint32_t kindOf(Window button)
{
    return getWindowStyle(button) & BS_TYPEMASK;
}

bool isCheckKind(std::uint32_t kind)
{
    return kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON;
}

// lParam carries a client-coordinate point; this decides whether a drag or release is still over
// the button.
bool pointInside(Window button, LParam lParam)
{
    return getClientRect(button).contains(pointFromLParam(lParam));
}

// Auto check boxes toggle between checked and unchecked, and auto radio buttons only ever become
// checked. Other kinds keep their check. BN_CLICKED goes to the parent last, after the state and
// repaint are settled.
void click(Window button, ButtonState& state)
{
    const std::uint32_t kind = kindOf(button);
    if (kind == BS_AUTOCHECKBOX)
        state.check = state.check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
    else if (kind == BS_AUTORADIOBUTTON)
        state.check = BST_CHECKED;
    invalidateRect(button, nullptr, false);
    notifyParent(button, BN_CLICKED);
}

// Repaints only when the look actually changes, so repeated mouse moves over a pushed button cost
// nothing.
void setPushed(Window button, ButtonState& state, bool pushed)
{
    if (state.pushed == pushed)
        return;
    state.pushed = pushed;
    invalidateRect(button, nullptr, false);
}

// The parent draws owner-drawn buttons through WM_DRAWITEM, with ODS_* flags built from pushed,
// focus, enabled and check state. It gets a pointer to a copy of the canvas, so changes to it do
// not reach the caller's canvas.
void drawOwner(Window button, ButtonState& state, const Canvas& canvas)
{
    DrawItem item;
    item.controlId = getDlgCtrlId(button);
    item.item = button;
    item.itemState = (state.pushed ? ODS_SELECTED : 0) | (state.focused ? ODS_FOCUS : 0)
        | (isWindowEnabled(button) ? 0 : ODS_DISABLED) | (state.check == BST_CHECKED ? ODS_CHECKED : 0);
    Canvas own = canvas;
    item.canvas = &own;
    item.itemRect = getClientRect(button);
    sendMessage(getParent(button), WM_DRAWITEM, static_cast<WParam>(item.controlId), reinterpret_cast<LParam>(&item));
}

// Check and radio kinds without BS_PUSHLIKE draw a 13-pixel box at the left, centred vertically,
// with the label from x = 17. For example, a 25-pixel-high client puts the box at top (25 - 13) /
// 2 = 6. Every other kind is drawn as a push button, shown down when pushed or checked.
void drawStandard(Window button, ButtonState& state, const Canvas& canvas)
{
    CanvasPainter painter(canvas);
    if (!painter.isReady())
        return;
    gfx::Painter& p = painter.painter();
    const Rect client = getClientRect(button);
    const bool enabled = isWindowEnabled(button);
    const gfx::Argb textColour = enabled ? 0xFF000000 : 0xFF8C8C8C;
    const gfx::Font font = drawingFont(button);
    const std::string label = drawingText(getWindowText(button));
    const std::uint32_t kind = kindOf(button);
    if (isCheckKind(kind) && !(getWindowStyle(button) & BS_PUSHLIKE)) {
        const Rect box = Rect::fromSize(0, (client.height() - 13) / 2, 13, 13);
        p.fillRectReplacing(box.toGfx(), 0xFFFFFFFF);
        p.frameRect(box.toGfx(), state.focused ? 0xFF0078D7 : 0xFF333333);
        if (state.check == BST_CHECKED)
            p.fillRect(gfx::RectF(box.left + 3, box.top + 3, 7, 7), textColour);
        p.drawText(label, gfx::RectF(17, 0, client.width() - 17, client.height()), font, textColour);
        return;
    }
    const bool down = state.pushed || state.check == BST_CHECKED;
    p.fillRectReplacing(client.toGfx(), down ? 0xFFCCE4F7 : 0xFFE1E1E1);
    p.frameRect(client.toGfx(), state.focused ? 0xFF0078D7 : 0xFFADADAD);
    p.drawText(label, gfx::RectF(client.toGfx()), font, textColour, gfx::HorizontalAlign::Centre, gfx::VerticalAlign::Centre);
}

} // namespace

LResult buttonProcedure(Window button, Message message, WParam wParam, LParam lParam)
{
    WindowObject* object = findWindow(button);
    if (!object)
        return 0;
    // Group boxes share this class but are handed to their own procedure before any button state
    // is touched.
    if ((object->style & BS_TYPEMASK) == BS_GROUPBOX)
        return groupBoxProcedure(button, message, wParam, lParam);
    ButtonState& state = controlData<ButtonState>(*object);
    switch (message) {
    case WM_GETFONT:
        return object->font ? object->font : defaultGuiFont();
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        setFocus(button);
        if (!isWindow(button))
            return 0; // a focus handler elsewhere ended it
        // Capture keeps mouse messages coming here after the pointer leaves, so the move and
        // release cases below still see them.
        setCapture(button);
        setPushed(button, state, true);
        return 0;
    case WM_MOUSEMOVE:
        // While captured, dragging off the button lifts it, and dragging back pushes it again.
        if (getCapture() == button)
            setPushed(button, state, pointInside(button, lParam));
        return 0;
    case WM_LBUTTONUP: {
        if (getCapture() != button)
            return 0;
        // This is read before setPushed clears it. A release clicks only when the button was shown
        // pushed and the pointer is still inside.
        const bool wasPushed = state.pushed;
        setPushed(button, state, false);
        releaseCapture();
        // The parent may destroy the button from its click handler: nothing of it is used after.
        if (wasPushed && pointInside(button, lParam))
            click(button, state);
        return 0;
    }
    // Losing capture to another window lifts the button without clicking.
    case WM_CAPTURECHANGED:
        setPushed(button, state, false);
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_SPACE) {
            state.spaceHeld = true;
            setPushed(button, state, true);
        }
        return 0;
    case WM_KEYUP:
        // Only a key-up that follows a space key-down clicks. Losing focus clears spaceHeld, so a
        // space released after focus moved does nothing.
        if (wParam == VK_SPACE && state.spaceHeld) {
            state.spaceHeld = false;
            setPushed(button, state, false);
            click(button, state);
        }
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        state.focused = message == WM_SETFOCUS;
        if (!state.focused)
            state.spaceHeld = false;
        invalidateRect(button, nullptr, false);
        return 0;
    case WM_ENABLE:
        invalidateRect(button, nullptr, false);
        return 0;
    case BM_CLICK:
        click(button, state);
        return 0;
    case BM_GETCHECK:
        return static_cast<LResult>(state.check);
    case BM_SETCHECK:
        // wParam is stored as given; BM_GETCHECK returns it unchanged.
        state.check = wParam;
        invalidateRect(button, nullptr, false);
        return 0;
    case BM_GETSTATE:
        // BST_PUSHED and BST_FOCUS are ORed onto the check value.
        return static_cast<LResult>(state.check | (state.pushed ? BST_PUSHED : 0) | (state.focused ? BST_FOCUS : 0));
    case BM_SETSTATE:
        setPushed(button, state, wParam != 0);
        return 0;
    case BM_SETSTYLE:
        // Only the low 16 style bits are replaced by wParam, and the higher window-style bits
        // stay. A non-zero lParam asks for a repaint.
        setWindowStyle(button, (getWindowStyle(button) & ~0xFFFFu) | (wParam & 0xFFFF));
        if (lParam)
            invalidateRect(button, nullptr, false);
        return 0;
    case WM_SETTEXT: {
        // The default procedure stores the text, then the button repaints, since the label is
        // drawn from that text.
        const LResult result = defWindowProcedure(button, message, wParam, lParam);
        invalidateRect(button, nullptr, false);
        return result;
    }
    case WM_ERASEBKGND:
        // Reports the background as erased without drawing anything; painting is left to WM_PAINT.
        return 1;
    case WM_PAINT: {
        PaintScope scope(button);
        if (kindOf(button) == BS_OWNERDRAW)
            drawOwner(button, state, scope.canvas());
        else
            drawStandard(button, state, scope.canvas());
        return 0;
    }
    default:
        return defWindowProcedure(button, message, wParam, lParam);
    }
}

} // namespace platform::ui
