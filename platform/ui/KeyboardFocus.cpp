/*
 * Keeps the desktop's keyboard state: the active top-level, the focused window (which may be a
 * child of it), the keys held and one caret. setFocus may first activate the focus's top-level,
 * and activate delivers WM_NCACTIVATE and WM_ACTIVATE to both the old and the new window. Handlers
 * of these messages can change focus or activation again, so steps check the current state before
 * sending the next message. Keys and text go to the focus, or to the active window when nothing
 * has focus. release ends focus and activation with messages; forget drops them silently.
 */
#include "platform/ui/KeyboardFocus.h"

#include "base/Encoding.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WindowManager.h"

namespace platform::ui {

namespace {

// The length of the UTF-8 sequence a lead byte starts (1 for a stray byte, so it is skipped alone).
std::size_t sequenceLength(unsigned char lead)
{
    // Lead bytes from 0xF0 start four-byte sequences, from 0xE0 three, from 0xC0 two; anything
    // lower counts as one byte.
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

} // namespace

Window KeyboardFocus::setFocus(Window window)
{
    const Window previous = m_focus;
    // An unknown window leaves the focus as it is; focusing the current holder again sends
    // nothing.
    if (window && !m_manager.find(window))
        return previous;
    if (window == previous)
        return previous;
    if (window) {
        WindowObject& top = m_manager.topLevelOf(*m_manager.find(window));
        // A WS_EX_NOACTIVATE top-level takes the focus without becoming active.
        if (top.handle != m_active && !(top.exStyle & WS_EX_NOACTIVATE)) {
            m_focus = window; // so activation does not move the focus elsewhere
            activate(top.handle, WA_ACTIVE);
        }
    }
    m_focus = window;
    // The old holder gets the new one in wParam, 0 when the focus is removed, and only if it still
    // exists.
    if (previous && m_manager.find(previous))
        m_manager.send(previous, WM_KILLFOCUS, window.value, 0);
    // The new holder may have been destroyed or replaced by the old one's handler.
    if (window && m_focus == window)
        m_manager.send(window, WM_SETFOCUS, previous.value, 0);
    return previous;
}

Window KeyboardFocus::activate(Window topLevel, WParam how)
{
    const Window previous = m_active;
    WindowObject* object = m_manager.find(topLevel);
    // Activating the current or an unknown window sends nothing; a known one is still raised.
    if (!object || previous == topLevel) {
        if (object)
            m_manager.raise(*object);
        return previous;
    }
    // The new active window is recorded before any message, so handlers already see it.
    m_active = topLevel;
    m_manager.raise(*object);
    if (previous && m_manager.find(previous)) {
        m_manager.send(previous, WM_NCACTIVATE, 0, 0);
        m_manager.send(previous, WM_ACTIVATE, WA_INACTIVE, static_cast<LParam>(topLevel.value));
    }
    // The old window's handler may have activated another window; then the new one's activation
    // messages are skipped.
    if (m_active == topLevel) {
        m_manager.send(topLevel, WM_NCACTIVATE, 1, 0);
        m_manager.send(topLevel, WM_ACTIVATE, how, static_cast<LParam>(previous.value));
    }
    return previous;
}

Window KeyboardFocus::keyTarget() const
{
    return m_focus ? m_focus : m_active;
}

void KeyboardFocus::keyChanged(std::uint32_t virtualKey, bool pressed)
{
    if (pressed)
        m_keysDown.insert(virtualKey);
    else
        m_keysDown.erase(virtualKey);
    // The key set changes before the message, so handlers calling isKeyDown see the new state.
    // lParam is always 1.
    const Window target = keyTarget();
    if (target)
        m_manager.send(target, pressed ? WM_KEYDOWN : WM_KEYUP, virtualKey, 1);
}

void KeyboardFocus::textEntered(const std::string& utf8Text)
{
    std::size_t at = 0;
    while (at < utf8Text.size()) {
        // Each UTF-8 sequence is converted alone. Its length is clamped so a sequence cut off at
        // the end of the text does not run past it.
        const std::size_t length = std::min(sequenceLength(static_cast<unsigned char>(utf8Text[at])), utf8Text.size() - at);
        const auto gbk = base::utf8ToGbk(std::string_view(utf8Text).substr(at, length));
        at += length;
        // The target is read again for each character, since a handler may move the focus.
        const Window target = keyTarget();
        // Characters that fail to convert or give more than two GBK bytes are dropped, as is
        // everything when no window takes keys.
        if (!gbk || gbk->empty() || gbk->size() > 2 || !target)
            continue;
        const auto first = static_cast<unsigned char>((*gbk)[0]);
        // One byte goes as WM_CHAR. Two go as WM_IME_CHAR with the lead byte high: lead 0xB0 and
        // trail 0xA1 give 0xB0A1.
        if (gbk->size() == 1)
            m_manager.send(target, WM_CHAR, first, 1);
        else
            m_manager.send(target, WM_IME_CHAR, (WParam(first) << 8) | static_cast<unsigned char>((*gbk)[1]), 1);
    }
}

bool KeyboardFocus::createCaret(Window window, int width, int height)
{
    if (!m_manager.find(window))
        return false;
    // Creating replaces any existing caret; the new one starts hidden at (0, 0).
    m_caretOwner = window;
    m_caretSize = { width, height };
    m_caretPos = {};
    m_caretShown = false;
    return true;
}

bool KeyboardFocus::destroyCaret()
{
    if (!m_caretOwner)
        return false;
    m_caretOwner = {};
    m_caretShown = false;
    return true;
}

bool KeyboardFocus::setCaretPos(Point position)
{
    if (!m_caretOwner)
        return false;
    m_caretPos = position;
    return true;
}

bool KeyboardFocus::setCaretShown(Window window, bool shown)
{
    if (!m_caretOwner || (window && window != m_caretOwner))
        return false;
    m_caretShown = shown;
    return true;
}

bool KeyboardFocus::isFocusWithin(Window window)
{
    // Walks from the focus up through parents and stops at the top-level.
    for (WindowObject* current = m_manager.find(m_focus); current;
         current = current->isChild() ? m_manager.find(current->parent) : nullptr) {
        if (current->handle == window)
            return true;
    }
    return false;
}

void KeyboardFocus::release(Window window)
{
    // Clearing the focus this way sends WM_KILLFOCUS to its holder.
    if (isFocusWithin(window))
        setFocus({});
    if (m_active == window) {
        m_active = {};
        m_manager.send(window, WM_NCACTIVATE, 0, 0);
        // lParam 0: no window is activated in its place.
        m_manager.send(window, WM_ACTIVATE, WA_INACTIVE, 0);
    }
}

void KeyboardFocus::forget(Window window)
{
    // Also clears a focus that names a window which no longer exists.
    if (m_focus == window || isFocusWithin(window) || !m_manager.find(m_focus))
        m_focus = {};
    if (m_active == window)
        m_active = {};
    if (m_caretOwner == window)
        destroyCaret();
}

} // namespace platform::ui
