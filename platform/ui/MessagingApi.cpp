// Sending, posting, timers and posted work over the running desktop.
#include "platform/ui/CurrentDesktop.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Messaging.h"
#include "platform/ui/WindowManager.h"

namespace platform::ui {

LResult sendMessage(Window window, Message message, WParam wParam, LParam lParam)
{
    WindowManager* manager = currentManager();
    // Without a current desktop the result is 0, the same as for a stale handle.
    return manager ? manager->send(window, message, wParam, lParam) : 0;
}

bool postMessage(Window window, Message message, WParam wParam, LParam lParam)
{
    auto queue = currentPostQueue();
    // The record's empty work slot marks it as a message rather than posted work; a refused push
    // reports false and wakes nothing.
    if (!queue || !queue->push({ window, message, wParam, lParam, {} }))
        return false;
    // Waking comes after the push, so the woken loop finds the item already queued.
    wakeCurrentDesktop();
    return true;
}

LResult callWindowProcedure(WindowProcedure procedure, Window window, Message message, WParam wParam, LParam lParam)
{
    // A stale window yields 0 without running the procedure, matching sendMessage.
    if (!procedure || !findWindow(window))
        return 0;
    return procedure(window, message, wParam, lParam);
}

std::uintptr_t setTimer(Window window, std::uintptr_t id, unsigned periodMs, TimerCallback callback)
{
    WindowManager* manager = currentManager();
    if (!manager || (window && !manager->find(window)))
        return 0;
    // A null window ignores the caller's id: setTimer(nullptr, 7, ...) returns whatever fresh id
    // the table hands out, not 7.
    if (!window)
        id = manager->timers().freshId();
    manager->timers().start(window, id, false, periodMs, manager->now(), std::move(callback));
    // The loop's wake time is recomputed so the new timer's first due time is not slept through.
    manager->scheduleWake();
    return id;
}

bool killTimer(Window window, std::uintptr_t id)
{
    WindowManager* manager = currentManager();
    return manager && manager->timers().stop(window, id, false);
}

bool restTimerUntilChange(Window window, std::uintptr_t id)
{
    WindowManager* manager = currentManager();
    return manager && manager->timers().rest(window, id, false);
}

bool postWork(std::function<void()> work)
{
    auto queue = currentPostQueue();
    // Empty work is refused before queueing; the record carries no window and message 0.
    if (!work || !queue || !queue->push({ {}, 0, 0, 0, std::move(work) }))
        return false;
    wakeCurrentDesktop();
    return true;
}

void postQuitMessage(int code)
{
    // With no desktop the quit request is silently dropped.
    if (auto queue = currentPostQueue(); queue && queue->push({ {}, WM_QUIT, static_cast<WParam>(code), 0, {} }))
        wakeCurrentDesktop();
}

std::uint64_t tickCount()
{
    WindowManager* manager = currentManager();
    return manager ? manager->now() : 0;
}

} // namespace platform::ui
