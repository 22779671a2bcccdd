#include "updater/UpdateSettings.h"

#include "base/ServiceSettings.h"
#include "platform/files/ProgramDirectory.h"

#include <charconv>

namespace updater {

UpdateSettings UpdateSettings::forThisProgram()
{
    UpdateSettings settings;
    settings.runDirectory = platform::programDirectory();
    settings.updateBase = base::serviceSetting("update_base");
    settings.publicKey = base::serviceSetting("update_pubkey");
    std::string wait = base::serviceSetting("update_wait_ms");
    std::uint64_t waitMs = 0;
    auto [end, error] = std::from_chars(wait.data(), wait.data() + wait.size(), waitMs);
    if (!wait.empty() && error == std::errc() && end == wait.data() + wait.size())
        settings.settleMs = waitMs;
    return settings;
}

} // namespace updater
