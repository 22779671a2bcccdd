#include "updater/UpdateSettings.h"

#include "base/ServiceSettings.h"
#include "platform/files/ProgramDirectory.h"

#include <charconv>
#include <optional>

namespace updater {
namespace {

std::optional<std::uint64_t> numberSetting(std::string_view key)
{
    std::string text = base::serviceSetting(key);
    std::uint64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace

UpdateSettings UpdateSettings::forThisProgram()
{
    UpdateSettings settings;
    settings.runDirectory = platform::programDirectory();
    settings.updateBase = base::serviceSetting("update_base");
    settings.publicKey = base::serviceSetting("update_pubkey");
    if (auto wait = numberSetting("update_wait_ms"))
        settings.settleMs = *wait;
    if (std::uint64_t pause = numberSetting("update_retry_pause_ms").value_or(0); pause > 0) {
        settings.firstRetryPauseMs = pause;
        settings.maxRetryPauseMs = pause * 32;
    }
    return settings;
}

} // namespace updater
