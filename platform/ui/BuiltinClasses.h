#pragma once
// The procedures of the built-in window classes (internal).
#include "base/Text.h"
#include "platform/ui/Types.h"

namespace platform::ui {

class WindowManager;

LResult buttonProcedure(Window window, Message message, WParam wParam, LParam lParam);
// Buttons of style BS_GROUPBOX (reached through buttonProcedure).
LResult groupBoxProcedure(Window window, Message message, WParam wParam, LParam lParam);
LResult editProcedure(Window window, Message message, WParam wParam, LParam lParam);
LResult staticProcedure(Window window, Message message, WParam wParam, LParam lParam);
LResult pictureProcedure(Window window, Message message, WParam wParam, LParam lParam);
LResult tooltipProcedure(Window window, Message message, WParam wParam, LParam lParam);
LResult webViewProcedure(Window window, Message message, WParam wParam, LParam lParam);

// Registers Frame, Button, Edit, Static, Picture, the tooltip class and WebView.
void registerBuiltinClasses(WindowManager& manager);
// Tells a web view's parent of an event from the page engine (WM_NOTIFY with a WebViewNotify);
// returns whether the parent cancelled it.
bool reportWebViewEvent(Window view, int code, const base::Text& value);
// Lets the tooltip of a control see the mouse messages the control receives.
void relayToTooltip(Window control, Message message, LParam lParam);

} // namespace platform::ui
