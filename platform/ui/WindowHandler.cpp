/*
 * WindowHandler installs its static procedure on the window and keeps the one it replaced. Each
 * message finds the handler object in the window's slot, and dispatch unpacks the arguments into a
 * call to one virtual handler. When a handler returns nullopt, passOn runs the kept procedure, or
 * the default one when there was none.
 */
#include "platform/ui/WindowHandler.h"

#include "platform/ui/MessageData.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Messaging.h"
#include "platform/ui/Windows.h"

namespace platform::ui {

void WindowHandler::route(Window window)
{
    // The window is stored before the procedure is swapped, so passOn works from the first message
    // routed.
    m_window = window;
    m_kept = setWindowProcedure(window, &WindowHandler::procedure);
}

LResult WindowHandler::passOn(Message message, WParam wParam, LParam lParam)
{
    if (m_kept)
        return callWindowProcedure(m_kept, m_window, message, wParam, lParam);
    return defWindowProcedure(m_window, message, wParam, lParam);
}

LResult WindowHandler::procedure(Window window, Message message, WParam wParam, LParam lParam)
{
    auto* handler = slotObjectAs<WindowHandler>(window);
    // A window whose slot holds no handler gets the default procedure.
    if (!handler)
        return defWindowProcedure(window, message, wParam, lParam);
    // The handler may destroy its own window; the scope keeps it alive until this call is done.
    SlotObject::CallScope running(*handler);
    // This tests whether a value is present, not the value itself, so a handler that answers 0
    // still stops the message.
    if (Handled result = handler->dispatch(message, wParam, lParam))
        return *result;
    return handler->passOn(message, wParam, lParam);
}

WindowHandler::Handled WindowHandler::dispatch(Message message, WParam wParam, LParam lParam)
{
    switch (message) {
    case WM_PAINT:
        return onPaint();
    case WM_CLOSE:
        return onClose();
    case WM_DESTROY:
        return onDestroy();
    case WM_COMMAND:
        // Low word is the command id, high word the notification code, and lParam the control.
        return onCommand(loWord(static_cast<std::intptr_t>(wParam)), hiWord(static_cast<std::intptr_t>(wParam)),
            Window::fromValue(lParam));
    case WM_NOTIFY:
        if (lParam == 0)
            return {};
        return onNotify(*reinterpret_cast<const NotifyHeader*>(lParam), lParam);
    case WM_TIMER:
        return onTimer(wParam);
    case WM_SIZE:
        // The halves are read unsigned, so sizes range from 0 to 65535.
        return onSize(wParam, { loWord(lParam), hiWord(lParam) });
    case WM_WINDOWPOSCHANGED:
        if (lParam == 0)
            return {};
        return onWindowPosChanged(*reinterpret_cast<const WindowPos*>(lParam));
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
        // The halves are signed, so points left of or above the client area come out negative.
        return onMouse(message, pointFromLParam(lParam), wParam);
    case WM_MOUSELEAVE:
        return onMouseLeave();
    case WM_ACTIVATE:
        // Any low word other than WA_INACTIVE counts as becoming active.
        return onActivate(static_cast<WParam>(loWord(static_cast<std::intptr_t>(wParam))) != WA_INACTIVE, Window::fromValue(lParam));
    case WM_KEYDOWN:
        return onKeyDown(static_cast<std::uint32_t>(wParam));
    default:
        return onOtherMessage(message, wParam, lParam);
    }
}

} // namespace platform::ui
