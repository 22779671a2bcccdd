// The Edit class: one line of text with a caret, a selection, the clipboard and EN_CHANGE.
#include "platform/ui/BuiltinClasses.h"
#include "platform/ui/ControlSupport.h"
#include "platform/ui/CurrentDesktop.h"
#include "platform/ui/EditBuffer.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Input.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Messaging.h"
#include "platform/ui/WindowObject.h"
#include "platform/ui/Windows.h"

#include <algorithm>
#include <cstdlib>

namespace platform::ui {

namespace {

// The left inset is shared by hit testing, caret placement and painting, so all three agree on
// where the text starts.
constexpr int kTextInset = 1;

// Per-window state reached through controlData. limit is in bytes (0 means no limit), scroll is
// the number of text pixels hidden to the left, dragging lasts from button-down until button-up or
// loss of capture, and focused follows WM_SETFOCUS and WM_KILLFOCUS.
struct EditState : ControlData {
    EditBuffer buffer;
    std::size_t limit { 0 };
    int scroll { 0 };
    bool dragging { false };
    bool focused { false };
};

bool isPassword(Window edit) { return (getWindowStyle(edit) & ES_PASSWORD) != 0; }
bool isReadOnly(Window edit) { return (getWindowStyle(edit) & ES_READONLY) != 0; }

// What is shown for the first `position` bytes: the text itself, or one star per character.
std::string shownPrefix(Window edit, const EditBuffer& buffer, std::size_t position)
{
    // Stars are counted per character, not per byte, so a double-byte character shows as one star.
    if (isPassword(edit))
        return std::string(buffer.characterCount(position), '*');
    return drawingText(buffer.text().substr(0, position));
}

int prefixWidth(Window edit, const EditBuffer& buffer, std::size_t position)
{
    // Measures the shown prefix in the window's drawing font, stars included, so widths match what
    // paint draws.
    return gfx::Painter::measureText(shownPrefix(edit, buffer, position), drawingFont(edit)).x;
}

// The character boundary nearest to client x.
std::size_t positionAt(Window edit, const EditState& state, int x)
{
    // Converts client x into text pixels by removing the inset and adding the scroll. It then
    // measures every boundary's prefix and keeps the closest, with ties going to the earlier one
    // because the comparison is strict. Empty text ends the loop at once and gives 0. With prefix
    // widths 6 and 12 and a target of 8, width 6 wins (distance 2 against 4).
    const int target = x - kTextInset + state.scroll;
    std::size_t best = 0;
    int bestDistance = std::abs(target);
    for (std::size_t at = state.buffer.nextBoundary(0); at > 0; at = state.buffer.nextBoundary(at)) {
        const int distance = std::abs(prefixWidth(edit, state.buffer, at) - target);
        if (distance < bestDistance) {
            best = at;
            bestDistance = distance;
        }
        if (at >= state.buffer.text().size())
            break;
    }
    return best;
}

// Keeps the caret inside the box by scrolling, and moves the system caret along.
void placeCaret(Window edit, EditState& state)
{
    const Rect client = getClientRect(edit);
    const int caretX = prefixWidth(edit, state.buffer, state.buffer.caret());
    // Room is never below 1. With a 50-pixel client, room is 47, so a caret at 60 with scroll 0
    // scrolls to 13. A caret left of the scroll brings the scroll back to the caret.
    const int room = std::max(client.width() - 2 * kTextInset - 1, 1);
    if (caretX - state.scroll > room)
        state.scroll = caretX - room;
    if (caretX < state.scroll)
        state.scroll = caretX;
    // The system caret moves only while this edit is focused and owns it. It is centred vertically
    // on the font's pixel size.
    if (state.focused && getCaretOwner() == edit) {
        const int height = drawingFont(edit).pixelSize;
        setCaretPos(kTextInset + caretX - state.scroll, (client.height() - height) / 2);
    }
}

// Every change repositions the caret and repaints with erase. Only real text changes are copied
// into the window object and announced with EN_CHANGE.
void changed(Window edit, EditState& state, bool textChanged)
{
    placeCaret(edit, state);
    invalidateRect(edit, nullptr, true);
    if (textChanged) {
        if (WindowObject* object = findWindow(edit))
            object->text = state.buffer.text();
        notifyParent(edit, EN_CHANGE);
    }
}

void insert(Window edit, EditState& state, const base::Text& text)
{
    if (isReadOnly(edit))
        return;
    // A number-only edit rejects the whole insert if any byte is not a digit. An empty insert
    // passes the check.
    if ((getWindowStyle(edit) & ES_NUMBER) && !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return;
    const bool textChanged = state.buffer.replaceSelection(text, state.limit);
    // An insert that the limit cut to nothing still repaints, but sends no EN_CHANGE.
    if (textChanged || !text.empty())
        changed(edit, state, textChanged);
}

void copySelection(Window edit, const EditState& state)
{
    // Password text never reaches the clipboard.
    if (state.buffer.hasSelection() && !isPassword(edit))
        setClipboardText(state.buffer.selectedText());
}

void cutSelection(Window edit, EditState& state)
{
    if (!state.buffer.hasSelection() || isReadOnly(edit) || isPassword(edit))
        return;
    copySelection(edit, state);
    // Copies first, then removes the selection. Password and read-only edits give up before
    // anything is copied.
    changed(edit, state, state.buffer.replaceSelection({}, 0));
}

// Returns false for keys it does not handle, so the caller hands them to the default procedure,
// and Shift makes caret moves extend the selection. Backspace, Delete, Ctrl+X and Ctrl+V return
// early because their helpers already called changed. Caret moves, Ctrl+A and Ctrl+C fall through
// to a repaint without EN_CHANGE.
bool keyDown(Window edit, EditState& state, WParam key)
{
    const bool shift = isKeyDown(VK_SHIFT);
    const bool control = isKeyDown(VK_CONTROL);
    switch (key) {
    case VK_LEFT:
        state.buffer.moveLeft(shift);
        break;
    case VK_RIGHT:
        state.buffer.moveRight(shift);
        break;
    case VK_HOME:
        state.buffer.moveCaret(0, shift);
        break;
    case VK_END:
        state.buffer.moveCaret(state.buffer.text().size(), shift);
        break;
    case VK_BACK:
        if (!isReadOnly(edit))
            changed(edit, state, state.buffer.deleteBackward());
        return true;
    case VK_DELETE:
        if (!isReadOnly(edit))
            changed(edit, state, state.buffer.deleteForward());
        return true;
    default:
        if (!control)
            return false;
        if (key == 'A')
            state.buffer.selectAll();
        else if (key == 'C')
            copySelection(edit, state);
        else if (key == 'X')
            cutSelection(edit, state);
        else if (key == 'V')
            insert(edit, state, getClipboardText());
        else
            return false;
        if (key == 'X' || key == 'V')
            return true;
        break;
    }
    changed(edit, state, false);
    return true;
}

void paint(Window edit, EditState& state, const Canvas& canvas)
{
    CanvasPainter painter(canvas);
    if (!painter.isReady())
        return;
    gfx::Painter& p = painter.painter();
    const Rect client = getClientRect(edit);
    // The parent picks the colours through WM_CTLCOLOREDIT, defaulting to black on white.
    const ControlColour colours = askControlColour(edit, WM_CTLCOLOREDIT, { 0x000000, 0xFFFFFF });
    const gfx::Font font = drawingFont(edit);
    const int textTop = (client.height() - font.pixelSize) / 2;
    // The selection highlight is filled before the text so the text is drawn over it. Its colour
    // depends on whether the edit has the focus.
    if (state.buffer.hasSelection()) {
        const int from = prefixWidth(edit, state.buffer, state.buffer.selectionStart()) - state.scroll + kTextInset;
        const int to = prefixWidth(edit, state.buffer, state.buffer.selectionEnd()) - state.scroll + kTextInset;
        p.fillRect(gfx::RectF(from, textTop, to - from, font.pixelSize), state.focused ? 0xFF99C9EF : 0xFFD9D9D9);
    }
    const std::string shown = shownPrefix(edit, state.buffer, state.buffer.text().size());
    // A disabled edit draws in a fixed grey instead of the parent's text colour.
    const gfx::Argb textColour = isWindowEnabled(edit) ? opaqueArgb(colours.textColour) : 0xFF8C8C8C;
    p.drawText(shown, gfx::RectF(kTextInset - state.scroll, 0, 4096, client.height()), font, textColour);
    // The caret line is drawn at the position placeCaret gave the system caret, one font height
    // tall.
    if (state.focused && getCaretOwner() == edit) {
        const Point caret = getCaretPos();
        p.drawLine({ caret.x + 0.5, static_cast<double>(caret.y) }, { caret.x + 0.5, static_cast<double>(caret.y + font.pixelSize) }, textColour);
    }
}

LResult focusChanged(Window edit, EditState& state, bool gained)
{
    // Gaining focus creates a one-pixel-wide caret of font height. Losing focus destroys the caret
    // only if this edit still owns it, so another window's caret is left alone.
    state.focused = gained;
    if (gained) {
        createCaret(edit, 1, drawingFont(edit).pixelSize);
        showCaret(edit);
    } else if (getCaretOwner() == edit) {
        destroyCaret();
    }
    changed(edit, state, false);
    notifyParent(edit, gained ? EN_SETFOCUS : EN_KILLFOCUS);
    return 0;
}

} // namespace

LResult editProcedure(Window edit, Message message, WParam wParam, LParam lParam)
{
    WindowObject* object = findWindow(edit);
    if (!object)
        return 0;
    // The edit's state lives in the window object's control data and is fetched anew for each
    // message.
    EditState& state = controlData<EditState>(*object);
    switch (message) {
    case WM_CREATE:
        // The text given at creation becomes the buffer's starting text.
        state.buffer.setText(object->text);
        return 0;
    case WM_GETFONT:
        // Falls back to the default GUI font, so measuring and drawing always have a font.
        return object->font ? object->font : defaultGuiFont();
    case WM_SETTEXT:
        // Setting text resets caret, selection and scroll, and always sends EN_CHANGE, even when
        // the text is the same.
        state.buffer.setText(lParam ? *reinterpret_cast<const base::Text*>(lParam) : base::Text {});
        state.scroll = 0;
        changed(edit, state, true);
        return 1;
    case WM_GETTEXT:
        if (lParam)
            *reinterpret_cast<base::Text*>(lParam) = state.buffer.text();
        return static_cast<LResult>(state.buffer.text().size());
    case WM_GETTEXTLENGTH:
        return static_cast<LResult>(state.buffer.text().size());
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        return focusChanged(edit, state, message == WM_SETFOCUS);
    case WM_LBUTTONDOWN:
        setFocus(edit);
        if (!isWindow(edit))
            return 0; // a focus handler elsewhere ended it
        // Capture keeps drag moves arriving outside the box. With MK_SHIFT the existing anchor
        // stays, so the click extends the selection.
        setCapture(edit);
        state.dragging = true;
        state.buffer.moveCaret(positionAt(edit, state, xFromLParam(lParam)), (wParam & MK_SHIFT) != 0);
        changed(edit, state, false);
        return 0;
    case WM_MOUSEMOVE:
        if (state.dragging) {
            state.buffer.moveCaret(positionAt(edit, state, xFromLParam(lParam)), true);
            changed(edit, state, false);
        }
        return 0;
    case WM_LBUTTONUP:
        if (state.dragging) {
            state.dragging = false;
            releaseCapture();
        }
        return 0;
    case WM_CAPTURECHANGED:
        // Capture lost elsewhere ends the drag without releasing a capture this edit no longer
        // holds.
        state.dragging = false;
        return 0;
    case WM_KEYDOWN:
        return keyDown(edit, state, wParam) ? 0 : defWindowProcedure(edit, message, wParam, lParam);
    case WM_CHAR:
        // Only printable single bytes go in: control codes, 0x7F and bytes from 0x80 up are
        // dropped. Double-byte characters arrive as WM_IME_CHAR instead.
        if (wParam >= 0x20 && wParam != 0x7F && wParam < 0x80)
            insert(edit, state, base::Text(1, static_cast<char>(wParam)));
        return 0;
    case WM_IME_CHAR: {
        base::Text character;
        // A value above 0xFF carries a lead byte in bits 8–15, which is pushed before the low
        // byte.
        if (wParam > 0xFF)
            character.push_back(static_cast<char>((wParam >> 8) & 0xFF));
        character.push_back(static_cast<char>(wParam & 0xFF));
        insert(edit, state, character);
        return 0;
    }
    case WM_CUT:
        cutSelection(edit, state);
        return 0;
    case WM_COPY:
        copySelection(edit, state);
        return 0;
    case WM_PASTE:
        insert(edit, state, getClipboardText());
        return 0;
    case WM_CLEAR:
        if (!isReadOnly(edit))
            changed(edit, state, state.buffer.replaceSelection({}, 0));
        return 0;
    case EM_GETSEL:
        // The selection goes out as byte offsets, start and end, packed into one result.
        return makeLParam(static_cast<int>(state.buffer.selectionStart()), static_cast<int>(state.buffer.selectionEnd()));
    case EM_SETSEL: {
        // A negative end selects to the end of the text. Both ends are then snapped to character
        // starts by the buffer.
        const auto end = lParam < 0 ? state.buffer.text().size() : static_cast<std::size_t>(lParam);
        state.buffer.select(static_cast<std::size_t>(wParam), end);
        changed(edit, state, false);
        return 0;
    }
    case EM_REPLACESEL:
        if (lParam)
            insert(edit, state, *reinterpret_cast<const base::Text*>(lParam));
        return 0;
    case EM_LIMITTEXT:
        // The limit is in bytes; 0 removes it. Text already longer is kept, and only later inserts
        // are cut.
        state.limit = wParam;
        return 0;
    case EM_SETREADONLY:
        setWindowStyle(edit, wParam ? (getWindowStyle(edit) | ES_READONLY) : (getWindowStyle(edit) & ~ES_READONLY));
        return 1;
    case WM_GETDLGCODE:
        return DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_HASSETSEL;
    case WM_ERASEBKGND:
        // The background takes the parent's WM_CTLCOLOREDIT answer, with white as the default.
        return eraseWithControlColour(edit, WM_CTLCOLOREDIT, wParam, 0xFFFFFF);
    case WM_PAINT: {
        PaintScope scope(edit);
        paint(edit, state, scope.canvas());
        return 0;
    }
    default:
        return defWindowProcedure(edit, message, wParam, lParam);
    }
}

} // namespace platform::ui
