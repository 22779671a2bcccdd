#include "updater/UpdateSettings.h"

#include "base/ServiceSettings.h"
#include "platform/files/ProgramDirectory.h"


namespace updater {
namespace {

constexpr base::NumberRange kPauseMs {0, 24 * 60 * 60 * 1000};

} // namespace

UpdateSettings UpdateSettings::forThisProgram()
{
    UpdateSettings settings;
    settings.runDirectory = platform::programDirectory();
    settings.updateBase = base::serviceSetting("update_base");
    settings.publicKey = base::serviceSetting("update_pubkey");
    settings.settleMs = static_cast<std::uint64_t>(base::numberSetting("update_wait_ms", kPauseMs, static_cast<std::int64_t>(settings.settleMs)));
    if (const auto pause = static_cast<std::uint64_t>(base::numberSetting("update_retry_pause_ms", kPauseMs, 0)); pause > 0) {
        settings.firstRetryPauseMs = pause;
        settings.maxRetryPauseMs = pause * 32;
    }
    return settings;
}

} // namespace updater
