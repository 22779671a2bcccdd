#pragma once
// A window's small and big icons behind WM_SETICON and WM_GETICON (internal).
#include "platform/ui/Types.h"

namespace platform::ui {

class WindowManager;
struct WindowObject;

// The default handling of WM_SETICON and WM_GETICON: keeps the two image handles on the window and
// tells the presenter when a top-level's icons change.
LResult handleIconMessage(WindowManager& manager, WindowObject& window, Message message, WParam wParam, LParam lParam);

} // namespace platform::ui
