/*
 * Thin wrappers over the standard clocks: steady_clock for intervals, time and localtime_r for the
 * calendar, and sleep_for for pauses.
 */
#include "platform/clock/Clock.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace platform::clock {

std::uint64_t tickMs()
{
    auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart).count());
}

LocalTime localTime()
{
    std::time_t now = std::time(nullptr);
    std::tm parts {};
    localtime_r(&now, &parts);
    // std::tm counts years from 1900 and months from 0, so both are shifted to give the full year
    // and a month from 1 to 12.
    return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec, parts.tm_wday};
}

void sleepMs(std::uint64_t milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

} // namespace platform::clock
