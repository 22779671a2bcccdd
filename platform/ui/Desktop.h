#pragma once
// The window layer's one instance on the UI thread: owns every window, timer and queue, and is the
// door through which a presenter brings in input and time. The free functions of Windows.h,
// Messaging.h, Input.h and Painting.h act on the current desktop.
#include "platform/ui/Presenter.h"
#include "platform/ui/Types.h"

#include <memory>
#include <optional>
#include <string>

namespace platform::ui {

class WindowManager;

enum class MouseButton { Left, Right };

class Desktop {
public:
    // Becomes the current desktop of the process (one at a time) until destroyed.
    explicit Desktop(Presenter& presenter);
    // Destroys every window still alive; work posted later is refused.
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    // The running desktop, or null.
    static Desktop* current();
    Presenter& presenter();

    // Input from the presenter, in screen coordinates. Routed as a display's input is: to the
    // capture holder, else the window under the point; then painted changes are flushed.
    void mouseMoved(Point screenPoint);
    void mouseButton(MouseButton button, bool pressed, Point screenPoint);
    // A key went down or up (VK_*; letters as capitals).
    void keyChanged(std::uint32_t virtualKey, bool pressed);
    // Committed text (UTF-8, typed or from an input method): each character reaches the focused
    // window as WM_CHAR (single-byte) or WM_IME_CHAR (GBK double-byte); unconvertible ones are dropped.
    void textEntered(const std::string& utf8Text);
    // A web view reports an event (WVN_*; `value` is the address or status text in UTF-8). Returns
    // whether the parent cancelled it (new window, navigation).
    bool webViewEvent(Window view, int code, const std::string& utf8Value);
    // The desktop asks to close a top-level (its close button, a keyboard shortcut): WM_CLOSE, so
    // the window decides; nothing is destroyed behind its back.
    void closeRequested(Window topLevel);
    // The desktop iconified a top-level or brought it back (task bar, shortcut): WM_SYSCOMMAND with
    // SC_MINIMIZE or SC_RESTORE, as a click on its caption buttons would send. Nothing when the
    // window is already in that state (the echo of the layer's own request).
    void iconifiedByDesktop(Window topLevel, bool iconified);
    // Another program took the keyboard: the active window is deactivated (WM_NCACTIVATE 0, then
    // WM_ACTIVATE WA_INACTIVE with no other window) and the focus leaves it.
    void applicationDeactivated();
    // The pointer may have moved where the program gets no input (over other programs' windows):
    // timers resting until a change fall due again.
    void pointerMayHaveMoved();
    // A click on the tray icon of `owner`: WM_LBUTTONUP, WM_RBUTTONUP or WM_LBUTTONDBLCLK.
    void trayClicked(Window owner, Message mouseMessage);

    // Runs what is due: posted messages and work, timers due by the presenter's clock (in order of
    // due time, then of starting), pending paints; then flushes pictures to the presenter.
    void runPending();
    // Whether messages or work are waiting to be delivered.
    bool hasPosted() const;
    // When the next timer is due; nullopt when none runs.
    std::optional<std::uint64_t> nextTimerDue() const;

    // The layer's internals, for its own code.
    WindowManager& manager();

private:
    std::unique_ptr<WindowManager> m_manager;
};

} // namespace platform::ui
