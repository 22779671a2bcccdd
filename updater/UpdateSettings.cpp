#include "updater/UpdateSettings.h"

#include "base/ServiceSettings.h"
#include "platform/files/ProgramDirectory.h"

#include <algorithm>

namespace updater {
namespace {

constexpr std::int64_t kSecond = 1000;
constexpr std::int64_t kMinute = 60 * kSecond;
constexpr base::NumberRange kPauseMs {0, 24 * 60 * kMinute};

// A time bound from `key`: its built-in value when unreadable or zero, kept within [low, high] so
// no setting can make a transfer unbounded.
long boundedMs(std::string_view key, std::int64_t builtIn, std::int64_t low, std::int64_t high)
{
    const std::int64_t value = base::numberSetting(key, {0, high}, builtIn);
    return static_cast<long>(value == 0 ? builtIn : std::max(value, low));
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
    settings.checkLimits = {connect, stall, boundedMs("http_transfer_timeout_ms", kMinute, 1, 10 * kMinute)};
    settings.downloadDeadlineMs = static_cast<std::uint64_t>(boundedMs("update_download_timeout_ms", 60 * kMinute, 1, 24 * 60 * kMinute));
    settings.fileLimits = {connect, stall, static_cast<long>(settings.downloadDeadlineMs)};

    settings.settleMs = static_cast<std::uint64_t>(base::numberSetting("update_wait_ms", kPauseMs, static_cast<std::int64_t>(settings.settleMs)));
    if (const auto pause = static_cast<std::uint64_t>(base::numberSetting("update_retry_pause_ms", kPauseMs, 0)); pause > 0) {
        settings.firstRetryPauseMs = pause;
        settings.maxRetryPauseMs = pause * 32;
    }
    return settings;
}

} // namespace updater
