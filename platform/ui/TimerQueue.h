#pragma once
// Timers by (window, id), due against the UI clock (internal).
#include "platform/ui/Types.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace platform::ui {

class TimerQueue {
public:
    struct Timer {
        Window window;
        std::uintptr_t id { 0 };
        bool internal { false }; // the layer's own timers (hover, animation) never clash with callers' ids
        unsigned periodMs { 1 };
        std::uint64_t dueMs { 0 };
        std::uint64_t sequence { 0 };
        TimerCallback callback;
        bool resting { false }; // not due until wakeResting()
    };

    // Starts or restarts a timer, due `periodMs` after `nowMs`.
    void start(Window window, std::uintptr_t id, bool internal, unsigned periodMs, std::uint64_t nowMs,
        TimerCallback callback);
    bool stop(Window window, std::uintptr_t id, bool internal);
    void stopAll(Window window);
    bool contains(Window window, std::uintptr_t id, bool internal) const;
    // Stops a timer falling due until wakeResting(); false when there is no such timer.
    bool rest(Window window, std::uintptr_t id, bool internal);
    bool isResting(Window window, std::uintptr_t id, bool internal) const;
    // Every resting timer falls due again one period after `nowMs`.
    void wakeResting(std::uint64_t nowMs);
    // A fresh id for a timer without a window.
    std::uintptr_t freshId() { return m_nextFreshId++; }

    // The earliest due timer (resting ones are never due) at or before `nowMs` (ties: the one started first), rescheduled for its
    // next period; nullopt when none is due. The copy returned is what the caller should fire.
    std::optional<Timer> takeDue(std::uint64_t nowMs);
    std::optional<std::uint64_t> nextDue() const;
    // When to wake for timers: the earliest due, or a little later (a tenth of that timer's
    // period, at most kMaxWakeSlackMs) when another timer falls due by then, so timers of close
    // phases share one wake-up instead of two. nullopt when there are no timers.
    std::optional<std::uint64_t> nextWake() const;
    static constexpr unsigned kMaxWakeSlackMs = 10;

private:
    std::vector<Timer>::iterator find(Window window, std::uintptr_t id, bool internal);
    std::vector<Timer>::const_iterator find(Window window, std::uintptr_t id, bool internal) const;
    // The timer due first among those not resting; null when there is none.
    const Timer* earliestAwake() const;

    std::vector<Timer> m_timers;
    std::uint64_t m_sequence { 0 };
    std::uintptr_t m_nextFreshId { 0x7F00 };
};

} // namespace platform::ui
