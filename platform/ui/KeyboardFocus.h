#pragma once
// The keyboard side: the active top-level, the focus, keys held, committed text and the caret (internal).
#include "platform/ui/Types.h"

#include <cstdint>
#include <set>
#include <string>

namespace platform::ui {

class WindowManager;

class KeyboardFocus {
public:
    explicit KeyboardFocus(WindowManager& manager) : m_manager(manager) { }

    Window focus() const { return m_focus; }
    Window setFocus(Window window);
    Window active() const { return m_active; }
    // Makes `topLevel` the active window (WM_NCACTIVATE and WM_ACTIVATE both ways) and raises it.
    Window activate(Window topLevel, WParam how);

    void keyChanged(std::uint32_t virtualKey, bool pressed);
    bool isKeyDown(std::uint32_t virtualKey) const { return m_keysDown.count(virtualKey) != 0; }
    void textEntered(const std::string& utf8Text);

    bool createCaret(Window window, int width, int height);
    bool destroyCaret();
    bool setCaretPos(Point position);
    Point caretPos() const { return m_caretOwner ? m_caretPos : Point {}; }
    Window caretOwner() const { return m_caretOwner; }
    bool setCaretShown(Window window, bool shown);
    bool caretShown() const { return m_caretOwner && m_caretShown; }
    Size caretSize() const { return m_caretSize; }

    // Whether the focus is on `window` or below it.
    bool isFocusWithin(Window window);
    // A window is hidden: the focus below it and its activation end, with their messages.
    void release(Window window);
    // A window is going away: drop focus, activation and caret held by it, without messages.
    void forget(Window window);

private:
    Window keyTarget() const;

    WindowManager& m_manager;
    Window m_focus;
    Window m_active;
    std::set<std::uint32_t> m_keysDown;
    Window m_caretOwner;
    Point m_caretPos;
    Size m_caretSize;
    bool m_caretShown { false };
};

} // namespace platform::ui
