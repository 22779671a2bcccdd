#pragma once
// Start-up of the image code, the shared tooltip window, and the "ZodevLoadDialog" window class.
#include "skin/ControlModule.h"

#include <stop_token>
#include <thread>

namespace skin {

inline constexpr std::string_view kLoadDialogClass = "ZodevLoadDialog";

// Run once before windows are created: registers the "ZodevLoadDialog" class. Harmless to repeat.
void StartImageSupport();

// The class's procedure: on WM_DESTROY stops the worker named by "Zodev_Thread" and releases the
// image in "Zodev_Image"; with "ZodevHitMove" = 1 a left press in the client area drags the window.
LResult LoadDialogProc(Window window, Message message, WParam wParam, LParam lParam);

// Hands a worker to the load-dialog machinery; the number goes into "Zodev_Thread". The worker is
// asked to stop (and let go of) when its window is destroyed.
std::int32_t AdoptLoadDialogWorker(std::jthread worker);
// How many adopted workers have not been asked to stop yet.
int PendingLoadDialogWorkers();

// The one tooltip window all controls share (0 until the first SetToolTip).
Window ToolTipWindow();

} // namespace skin
