// Capture, tracking, focus, caret, cursor and clipboard over the running desktop.
#include "platform/ui/CurrentDesktop.h"
#include "platform/ui/Input.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WindowManager.h"

namespace platform::ui {

// Each call here first looks up the running desktop's manager; with none it returns the empty
// value (a null window, false, a (0, 0) point, empty text) or does nothing.
Window setCapture(Window window)
{
    WindowManager* manager = currentManager();
    return manager ? manager->input().setCapture(window) : Window {};
}

bool releaseCapture()
{
    WindowManager* manager = currentManager();
    return manager && manager->input().releaseCapture();
}

Window getCapture()
{
    WindowManager* manager = currentManager();
    return manager ? manager->input().capture() : Window {};
}

bool trackMouseEvent(Window window, std::uint32_t flags, std::uint32_t hoverMs)
{
    WindowManager* manager = currentManager();
    return manager && manager->input().track(window, flags, hoverMs);
}

Window setFocus(Window window)
{
    WindowManager* manager = currentManager();
    return manager ? manager->keyboard().setFocus(window) : Window {};
}

Window getFocus()
{
    WindowManager* manager = currentManager();
    return manager ? manager->keyboard().focus() : Window {};
}

Window getActiveWindow()
{
    WindowManager* manager = currentManager();
    return manager ? manager->keyboard().active() : Window {};
}

Window setActiveWindow(Window window)
{
    WindowManager* manager = currentManager();
    WindowObject* object = findWindow(window);
    if (!manager || !object || object->isChild())
        return {};
    // Only top-levels can be activated: child windows and unknown handles return a null window.
    // WA_ACTIVE marks activation by a call, as opposed to the WA_CLICKACTIVE the router uses for a
    // click.
    return manager->keyboard().activate(window, WA_ACTIVE);
}

bool setForegroundWindow(Window window)
{
    WindowObject* object = findWindow(window);
    if (!object || object->isChild())
        return false;
    // Foreground is plain activation, and activation also raises the window to the top. The result
    // of setActiveWindow is ignored, so any known top-level gets true.
    setActiveWindow(window);
    return true;
}

bool createCaret(Window window, int width, int height)
{
    WindowManager* manager = currentManager();
    return manager && manager->keyboard().createCaret(window, width, height);
}

bool destroyCaret()
{
    WindowManager* manager = currentManager();
    return manager && manager->keyboard().destroyCaret();
}

bool setCaretPos(int x, int y)
{
    WindowManager* manager = currentManager();
    return manager && manager->keyboard().setCaretPos({ x, y });
}

Point getCaretPos()
{
    WindowManager* manager = currentManager();
    return manager ? manager->keyboard().caretPos() : Point {};
}

Window getCaretOwner()
{
    WindowManager* manager = currentManager();
    return manager ? manager->keyboard().caretOwner() : Window {};
}

// A null window shows or hides whatever caret exists; a window that does not own the caret gets
// false.
bool showCaret(Window window)
{
    WindowManager* manager = currentManager();
    return manager && manager->keyboard().setCaretShown(window, true);
}

bool hideCaret(Window window)
{
    WindowManager* manager = currentManager();
    return manager && manager->keyboard().setCaretShown(window, false);
}

Point getCursorPos()
{
    WindowManager* manager = currentManager();
    return manager ? manager->presenter().cursorPosition() : Point {};
}

void setCursor(Cursor cursor)
{
    if (WindowManager* manager = currentManager())
        manager->presenter().cursorChanged(cursor);
}

bool isKeyDown(std::uint32_t virtualKey)
{
    WindowManager* manager = currentManager();
    if (!manager)
        return false;
    // Codes 1 and 2 name the left and right mouse buttons, which the input router tracks. Every
    // other code is looked up in the keyboard's set of held keys.
    if (virtualKey == 1)
        return manager->input().isButtonDown(MouseButton::Left);
    if (virtualKey == 2)
        return manager->input().isButtonDown(MouseButton::Right);
    return manager->keyboard().isKeyDown(virtualKey);
}

void setClipboardText(const base::Text& text)
{
    // One text held by the manager serves as the whole clipboard; setting it replaces the previous
    // text outright.
    if (WindowManager* manager = currentManager())
        manager->clipboard() = text;
}

base::Text getClipboardText()
{
    WindowManager* manager = currentManager();
    return manager ? manager->clipboard() : base::Text {};
}

} // namespace platform::ui
