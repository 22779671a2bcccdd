#pragma once
// Time as the programs need it: a millisecond counter for intervals, the wall clock, and pauses.
#include <cstdint>

namespace platform::clock {

struct LocalTime {
    int year { 0 };
    int month { 0 };  // 1-12
    int day { 0 };    // 1-31
    int hour { 0 };
    int minute { 0 };
    int second { 0 };
    int weekday { 0 }; // 0 = Sunday
};

// Milliseconds since an arbitrary fixed point; never goes backwards.
std::uint64_t tickMs();

// The current local date and time.
LocalTime localTime();

// Blocks the calling thread for about `milliseconds`.
void sleepMs(std::uint64_t milliseconds);

} // namespace platform::clock
