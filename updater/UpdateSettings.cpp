/*
 * Builds the updater's settings from the service settings and the program directory. Numbers are
 * parsed strictly, and every time bound is clamped, so none can be zero or unbounded.
 */
#include "updater/UpdateSettings.h"

#include "base/ServiceSettings.h"
#include "platform/files/ProgramDirectory.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace updater {
namespace {

constexpr std::uint64_t kSecond = 1000;
constexpr std::uint64_t kMinute = 60 * kSecond;

// Empty text, non-digits, trailing bytes or a value beyond uint64 all give nullopt; e.g. "250ms"
// is refused.
std::optional<std::uint64_t> numberSetting(std::string_view key)
{
    std::string text = base::serviceSetting(key);
    std::uint64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// A time bound from `key`: its built-in value when unreadable or zero, kept within [low, high] so
// no setting can make a transfer unbounded.
long boundedMs(std::string_view key, std::uint64_t builtIn, std::uint64_t low, std::uint64_t high)
{
    std::uint64_t value = numberSetting(key).value_or(0);
    // E.g. an unset "update_download_timeout_ms" reads as 0 and takes the built-in 3,600,000; a
    // setting of 100,000,000 clamps to 86,400,000.
    return static_cast<long>(std::clamp(value == 0 ? builtIn : value, low, high));
}

} // namespace

UpdateSettings UpdateSettings::forThisProgram()
{
    UpdateSettings settings;
    settings.runDirectory = platform::programDirectory();
    settings.updateBase = base::serviceSetting("update_base");
    settings.publicKey = base::serviceSetting("update_pubkey");
    if (std::string name = base::serviceSetting("box_program_name"); !name.empty())
        settings.programName = name;

    long connect = boundedMs("http_connect_timeout_ms", 10 * kSecond, 1, 10 * kMinute);
    long stall = boundedMs("http_stall_timeout_ms", 30 * kSecond, 1, 10 * kMinute);
    // The connect and stall bounds are shared with the file attempts; only the whole-transfer
    // bound differs.
    settings.checkLimits = {connect, stall, boundedMs("http_transfer_timeout_ms", kMinute, 1, 10 * kMinute)};
    settings.downloadDeadlineMs = static_cast<std::uint64_t>(boundedMs("update_download_timeout_ms", 60 * kMinute, 1, 24 * 60 * kMinute));
    // Each attempt's transfer bound starts at the whole download deadline.
    settings.fileLimits = {connect, stall, static_cast<long>(settings.downloadDeadlineMs)};

    // Unlike the time bounds, zero is accepted here and no clamp applies.
    if (auto wait = numberSetting("update_wait_ms"))
        settings.settleMs = *wait;
    if (std::uint64_t pause = numberSetting("update_retry_pause_ms").value_or(0); pause > 0) {
        settings.firstRetryPauseMs = pause;
        // The longest pause follows the first, e.g. 500 gives 16,000.
        settings.maxRetryPauseMs = pause * 32;
    }
    return settings;
}

} // namespace updater
