#pragma once
// Reaching the running desktop's state from the free functions (internal).
#include "platform/ui/Types.h"

namespace platform::ui {

class WindowManager;
struct WindowObject;

// The running desktop's manager, or null when none runs.
WindowManager* currentManager();
// The window behind a handle on the running desktop, or null.
WindowObject* findWindow(Window window);

} // namespace platform::ui
