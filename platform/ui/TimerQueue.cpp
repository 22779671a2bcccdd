/*
 * Keeps the UI loop's timers in an unsorted vector keyed by window, id and an internal flag, so a
 * layer timer and a caller's timer with the same id stay apart. start inserts or replaces a timer;
 * takeDue hands out one due timer per call, in due order, and re-arms it; nextDue and nextWake
 * tell the loop when to come back. Resting timers keep their entry but are skipped until
 * wakeResting re-arms them from the given time. A sequence number, raised on each arm, breaks ties
 * between timers due at the same moment.
 */
#include "platform/ui/TimerQueue.h"

#include <algorithm>
#include <utility>

namespace platform::ui {

std::vector<TimerQueue::Timer>::iterator TimerQueue::find(Window window, std::uintptr_t id, bool internal)
{
    // The mutable find reuses the const search and turns the result back into a mutable iterator
    // by its offset from the start.
    const auto found = std::as_const(*this).find(window, id, internal);
    return m_timers.begin() + (found - m_timers.cbegin());
}

std::vector<TimerQueue::Timer>::const_iterator TimerQueue::find(Window window, std::uintptr_t id, bool internal) const
{
    return std::find_if(m_timers.begin(), m_timers.end(), [&](const Timer& timer) {
        return timer.window == window && timer.id == id && timer.internal == internal;
    });
}

void TimerQueue::start(Window window, std::uintptr_t id, bool internal, unsigned periodMs, std::uint64_t nowMs,
    TimerCallback callback)
{
    // A zero period becomes 1 ms, so re-arming in takeDue always moves the due time forward.
    const unsigned period = std::max(periodMs, 1u);
    auto existing = find(window, id, internal);
    // Starting an existing timer replaces its entry in place, with the new period, callback and a
    // due time one period from now.
    Timer timer { window, id, internal, period, nowMs + period, ++m_sequence, std::move(callback) };
    if (existing != m_timers.end())
        *existing = std::move(timer);
    else
        m_timers.push_back(std::move(timer));
}

bool TimerQueue::stop(Window window, std::uintptr_t id, bool internal)
{
    auto existing = find(window, id, internal);
    if (existing == m_timers.end())
        return false;
    m_timers.erase(existing);
    return true;
}

void TimerQueue::stopAll(Window window)
{
    // Drops every timer of the window, the layer's and the caller's alike.
    std::erase_if(m_timers, [&](const Timer& timer) { return timer.window == window; });
}

bool TimerQueue::contains(Window window, std::uintptr_t id, bool internal) const
{
    return find(window, id, internal) != m_timers.end();
}

bool TimerQueue::rest(Window window, std::uintptr_t id, bool internal)
{
    auto existing = find(window, id, internal);
    if (existing == m_timers.end())
        return false;
    // A resting timer stays in the queue, so contains still reports it, but takeDue and the wake
    // queries skip it.
    existing->resting = true;
    return true;
}

bool TimerQueue::isResting(Window window, std::uintptr_t id, bool internal) const
{
    auto existing = find(window, id, internal);
    return existing != m_timers.end() && existing->resting;
}

void TimerQueue::wakeResting(std::uint64_t nowMs)
{
    for (Timer& timer : m_timers) {
        if (!timer.resting)
            continue;
        timer.resting = false;
        // A woken timer is due a full period after the wake, not at its old due time.
        timer.dueMs = nowMs + timer.periodMs;
        timer.sequence = ++m_sequence;
    }
}

std::optional<TimerQueue::Timer> TimerQueue::takeDue(std::uint64_t nowMs)
{
    auto earliest = m_timers.end();
    for (auto it = m_timers.begin(); it != m_timers.end(); ++it) {
        if (it->resting || it->dueMs > nowMs)
            continue;
        // On equal due times, the timer with the lower sequence, the one armed earlier, fires
        // first.
        if (earliest == m_timers.end() || it->dueMs < earliest->dueMs
            || (it->dueMs == earliest->dueMs && it->sequence < earliest->sequence))
            earliest = it;
    }
    if (earliest == m_timers.end())
        return std::nullopt;
    // The returned copy keeps the due time it fired for, while the stored entry is advanced.
    Timer fired = *earliest;
    // A loop that fell behind does not fire a burst of catch-up ticks.
    earliest->dueMs += earliest->periodMs;
    // With period 100 and due 1000, a loop reaching 1350 gets 1100, which is already past, so the
    // next due time becomes 1450: one tick instead of four.
    if (earliest->dueMs <= nowMs)
        earliest->dueMs = nowMs + earliest->periodMs;
    // A fresh sequence puts a timer that just fired behind others due at the same moment.
    earliest->sequence = ++m_sequence;
    return fired;
}

const TimerQueue::Timer* TimerQueue::earliestAwake() const
{
    const Timer* earliest = nullptr;
    for (const Timer& timer : m_timers)
        if (!timer.resting && (!earliest || timer.dueMs < earliest->dueMs))
            earliest = &timer;
    return earliest;
}

std::optional<std::uint64_t> TimerQueue::nextDue() const
{
    const Timer* earliest = earliestAwake();
    return earliest ? std::optional(earliest->dueMs) : std::nullopt;
}

std::optional<std::uint64_t> TimerQueue::nextWake() const
{
    const Timer* earliest = earliestAwake();
    if (!earliest)
        return std::nullopt;
    // The loop may wait past the earliest due time by a tenth of its period, capped at
    // kMaxWakeSlackMs, and wakes for the latest timer falling inside that window. With the
    // earliest due at 1000 with period 50, the slack is 5, so a second timer due at 1004 makes the
    // wake 1004.
    const std::uint64_t latest = earliest->dueMs + std::min(earliest->periodMs / 10, kMaxWakeSlackMs);
    std::uint64_t wake = earliest->dueMs;
    for (const Timer& timer : m_timers)
        if (!timer.resting && timer.dueMs <= latest)
            wake = std::max(wake, timer.dueMs);
    return wake;
}

} // namespace platform::ui
