#include "http/TransferSettings.h"

#include "base/ServiceSettings.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace http {
namespace {

constexpr long kLongestMs = 10 * 60 * 1000;

long boundedMilliseconds(const char* key)
{
    auto read = [](const std::string& text) -> long {
        long value = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        return error == std::errc() && end == text.data() + text.size() && value > 0 ? value : 0;
    };
    long value = read(base::serviceSetting(key));
    if (value == 0)
        value = read(base::builtInServiceSetting(key));
    return std::clamp(value, 1L, kLongestMs);
}

} // namespace

platform::net::TransferLimits transferLimitsFromSettings()
{
    platform::net::TransferLimits limits;
    limits.connectTimeoutMs = boundedMilliseconds("http_connect_timeout_ms");
    limits.transferTimeoutMs = boundedMilliseconds("http_transfer_timeout_ms");
    limits.trustedFile = base::serviceSetting("tls_ca_file");
    return limits;
}

} // namespace http
