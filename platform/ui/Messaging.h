#pragma once
// Sending and posting messages, the default behaviour, timers and work posted from other threads.
#include "platform/ui/Types.h"

#include <functional>

namespace platform::ui {

// Calls the window's procedure now and returns its result; 0 for a stale handle.
LResult sendMessage(Window window, Message message, WParam wParam = 0, LParam lParam = 0);
// Queues the message; it is delivered by the UI loop after what is already queued. Callable from
// any thread. False when no desktop is running; a message for a window destroyed meanwhile is dropped.
bool postMessage(Window window, Message message, WParam wParam = 0, LParam lParam = 0);
// Runs `procedure` (a previous procedure kept by a replacement) on the message.
LResult callWindowProcedure(WindowProcedure procedure, Window window, Message message, WParam wParam, LParam lParam);
// The behaviour every window has when its procedure does not handle a message: painting through
// WM_ERASEBKGND, hit-testing the client area, the move and size loops behind WM_NCLBUTTONDOWN and
// SC_MOVE/SC_SIZE, maximise and restore, WM_CLOSE destroying the window, text and font storage.
LResult defWindowProcedure(Window window, Message message, WParam wParam, LParam lParam);

// Starts or restarts timer `id` of `window`, firing every `periodMs` (at least 1) on the UI thread:
// with a callback it is called, else WM_TIMER is posted. A null window gets a fresh id, returned.
// Returns the id, or 0 for a stale window.
std::uintptr_t setTimer(Window window, std::uintptr_t id, unsigned periodMs, TimerCallback callback = {});
// Stops the timer; false when there was none.
bool killTimer(Window window, std::uintptr_t id);
// Lets a running timer rest, for one that watches the pointer and the windows and found nothing to
// do: it stops falling due, so an idle program is not woken for it, until something happens that
// could change what it watches (input, the pointer moving over any window, a posted message or
// work, a timer that does not rest firing); it then fires one period later. Setting or killing it
// ends the rest. False when `window` has no timer `id`.
bool restTimerUntilChange(Window window, std::uintptr_t id);

// Queues `work` to run on the UI thread in the order posted. Callable from any thread; false when no
// desktop is running (the work is dropped). Workers change windows only through this or postMessage.
bool postWork(std::function<void()> work);
// Asks the presenter's loop to end with `code` once the current work is done.
void postQuitMessage(int code);
// The UI clock in milliseconds (the presenter's: real, or virtual in tests).
std::uint64_t tickCount();

} // namespace platform::ui
