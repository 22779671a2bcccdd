#pragma once
// The mouse and the keyboard as windows see them: capture, leave and hover tracking, focus, the
// text caret, the cursor, and the clipboard edits cut to and paste from.
#include "base/Text.h"
#include "platform/ui/Styles.h"
#include "platform/ui/Types.h"

#include <cstdint>

namespace platform::ui {

// Sends every mouse message to `window` until released; returns the previous holder.
Window setCapture(Window window);
bool releaseCapture();
Window getCapture();

// Asks for WM_MOUSELEAVE when the mouse leaves `window` (TME_LEAVE) and/or one WM_MOUSEHOVER after it
// rests `hoverMs` inside it (TME_HOVER); TME_CANCEL withdraws. Both are one-shot: ask again after
// they arrive. Asking while the mouse is already outside posts WM_MOUSELEAVE at once.
// TME_LEAVE | TME_NONCLIENT asks instead for WM_NCMOUSELEAVE when the mouse leaves the window's
// non-client area (for the client area or elsewhere), tracked apart from the client-area request.
bool trackMouseEvent(Window window, std::uint32_t flags, std::uint32_t hoverMs = HOVER_DEFAULT);

// Gives the keyboard focus to `window` (WM_KILLFOCUS to the old holder, WM_SETFOCUS to the new);
// returns the previous holder. A null window removes the focus.
Window setFocus(Window window);
Window getFocus();
// The active top-level (the one keyboard input belongs to).
Window getActiveWindow();
Window setActiveWindow(Window window);
// Brings a top-level to the top of the order and activates it.
bool setForegroundWindow(Window window);

// The caret: one per UI thread, owned by a window. Its position is in the owner's client coordinates.
bool createCaret(Window window, int width, int height);
bool destroyCaret();
bool setCaretPos(int x, int y);
// The caret's position; (0, 0) when there is none.
Point getCaretPos();
// The window owning the caret, or 0.
Window getCaretOwner();
bool showCaret(Window window);
bool hideCaret(Window window);

// The cursor position in screen coordinates.
Point getCursorPos();
// The shape shown while the cursor is over our windows.
void setCursor(Cursor cursor);
// Whether a key or mouse button (VK_*, or 1 for the left button) is held now.
bool isKeyDown(std::uint32_t virtualKey);

// The clipboard's text (GBK), shared by every edit.
void setClipboardText(const base::Text& text);
base::Text getClipboardText();

} // namespace platform::ui
