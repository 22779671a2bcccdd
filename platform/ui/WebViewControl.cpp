// The WebView class: holds the place of a web page; the presenter shows the page over it and
// reports the page's events, which reach the parent as WM_NOTIFY.
#include "base/Encoding.h"
#include "platform/ui/BuiltinClasses.h"
#include "platform/ui/ControlSupport.h"
#include "platform/ui/CurrentDesktop.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Messaging.h"
#include "platform/ui/WindowManager.h"

namespace platform::ui {

namespace {

// WebViewState holds the view's current address. webViewProcedure forwards create, destroy,
// navigate, back and prepare to the presenter, and answers address queries from the stored text.
// reportWebViewEvent works in the other direction: on navigation events it updates the stored
// address, then sends WM_NOTIFY to the parent, whose handler can set cancel.
struct WebViewState : ControlData {
    base::Text address;
};

} // namespace

// Returns false and sends nothing for a stale or top-level view. Otherwise it returns the cancel
// flag as the parent's handler left it.
bool reportWebViewEvent(Window view, int code, const base::Text& value)
{
    WindowObject* object = findWindow(view);
    if (!object || !object->isChild())
        return false;
    if (code == WVN_NAVIGATING || code == WVN_PAGELOADED)
        controlData<WebViewState>(*object).address = value;
    WebViewNotify notify;
    notify.header = { view, object->id, code };
    (code == WVN_STATUSTEXT ? notify.text : notify.address) = value;
    sendMessage(object->parent, WM_NOTIFY, static_cast<WParam>(object->id), reinterpret_cast<LParam>(&notify));
    return notify.cancel;
}

LResult webViewProcedure(Window view, Message message, WParam wParam, LParam lParam)
{
    WindowManager* manager = currentManager();
    WindowObject* object = findWindow(view);
    if (!manager || !object)
        return 0;
    WebViewState& state = controlData<WebViewState>(*object);
    switch (message) {
    case WM_CREATE:
        manager->presenter().webViewCreated(view);
        return 0;
    case WM_DESTROY:
        manager->presenter().webViewDestroyed(view);
        return 0;
    case WVM_NAVIGATE:
        if (!lParam)
            return 0;
        // The address is stored as given and passed to the presenter after conversion by
        // base::gbkToUtf8Lossy.
        state.address = *reinterpret_cast<const base::Text*>(lParam);
        manager->presenter().webViewNavigate(view, base::gbkToUtf8Lossy(state.address));
        return 1;
    case WVM_GOBACK:
        manager->presenter().webViewGoBack(view);
        return 1;
    case WVM_PREPARE:
        manager->presenter().webViewPrepare(view);
        return 1;
    case WVM_GETADDRESS:
        if (lParam)
            *reinterpret_cast<base::Text*>(lParam) = state.address;
        // The length is returned even when lParam is null, so a caller can ask for the size alone.
        return static_cast<LResult>(state.address.size());
    case WM_ERASEBKGND:
        return eraseWithControlColour(view, WM_NULL, wParam, 0xFFFFFF);
    default:
        return defWindowProcedure(view, message, wParam, lParam);
    }
}

} // namespace platform::ui
