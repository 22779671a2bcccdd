#pragma once
// A window's procedure as a C++ object: the object sits in the window's slot, its virtual handlers
// get the messages they care about, and everything else goes on to the procedure that was in place
// before. A box window derives from it, overrides a few handlers and is owned by its window.
#include "platform/ui/SlotObject.h"
#include "platform/ui/Types.h"

#include <optional>
#include <utility>

namespace platform::ui {

struct NotifyHeader;
struct WindowPos;

class WindowHandler : public SlotObject {
public:
    // Builds a T in the window's slot and routes the window's messages to it; the procedure the
    // window had becomes the kept one. Null (nothing changed) when the handle is stale or the slot
    // is taken.
    template<typename T, typename... Args>
    static T* attach(Window window, Args&&... args)
    {
        T* handler = emplaceSlotObject<T>(window, std::forward<Args>(args)...);
        if (handler)
            handler->route(window);
        return handler;
    }

    // The window that owns this object.
    Window window() const { return m_window; }

protected:
    // What a handler answers: the message's result, or nullopt to pass the message on.
    using Handled = std::optional<LResult>;

    // Runs the kept procedure (the default procedure when there was none) on a message, so a
    // handler can add to the usual behaviour rather than replace it.
    LResult passOn(Message message, WParam wParam, LParam lParam);

    virtual Handled onPaint() { return {}; }
    virtual Handled onClose() { return {}; }
    // WM_DESTROY; the object itself lives until after WM_NCDESTROY.
    virtual Handled onDestroy() { return {}; }
    virtual Handled onCommand(int /*id*/, int /*code*/, Window /*control*/) { return {}; }
    virtual Handled onNotify(const NotifyHeader& /*header*/, LParam /*record*/) { return {}; }
    // WM_TIMER for timers without a callback.
    virtual Handled onTimer(std::uintptr_t /*id*/) { return {}; }
    // WM_SIZE: SIZE_* and the new client size.
    virtual Handled onSize(WParam /*type*/, Size /*client*/) { return {}; }
    // WM_WINDOWPOSCHANGED: where the window now is.
    virtual Handled onWindowPosChanged(const WindowPos& /*position*/) { return {}; }
    // Client-area mouse messages (WM_MOUSEMOVE, WM_[LR]BUTTON*) with the point in client coordinates.
    virtual Handled onMouse(Message /*message*/, Point /*client*/, WParam /*keys*/) { return {}; }
    virtual Handled onMouseLeave() { return {}; }
    // WM_ACTIVATE: whether the window became active, and the window on the other side.
    virtual Handled onActivate(bool /*active*/, Window /*other*/) { return {}; }
    virtual Handled onKeyDown(std::uint32_t /*virtualKey*/) { return {}; }
    // Every message without a handler of its own (WM_USER and above, tray callbacks, ...).
    virtual Handled onOtherMessage(Message /*message*/, WParam /*wParam*/, LParam /*lParam*/) { return {}; }

private:
    void route(Window window);
    Handled dispatch(Message message, WParam wParam, LParam lParam);
    static LResult procedure(Window window, Message message, WParam wParam, LParam lParam);

    Window m_window;
    WindowProcedure m_kept { nullptr };
};

} // namespace platform::ui
