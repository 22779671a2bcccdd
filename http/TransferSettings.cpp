/*
 * Turns service settings into the time bounds of a transfer and names the certificate file for TLS
 * checks.
 */
#include "http/TransferSettings.h"

#include "base/ServiceSettings.h"

namespace http {
namespace {

// Both timeouts stay within 1 ms and 10 minutes.
constexpr base::NumberRange kMilliseconds {1, 10 * 60 * 1000};

// The setting, or its built-in value when the setting cannot be read.
long boundedMilliseconds(const char* key)
{
    // When the built-in value itself cannot be parsed within that range, the bound falls back to
    // the highest, 600000 ms.
    const std::int64_t builtIn = base::parseNumberSetting(base::builtInServiceSetting(key), kMilliseconds).value_or(kMilliseconds.highest);
    return static_cast<long>(base::numberSetting(key, kMilliseconds, builtIn));
}

} // namespace

platform::net::TransferLimits transferLimitsFromSettings()
{
    platform::net::TransferLimits limits;
    limits.connectTimeoutMs = boundedMilliseconds("http_connect_timeout_ms");
    limits.transferTimeoutMs = boundedMilliseconds("http_transfer_timeout_ms");
    return limits;
}

std::string trustedCertificatesFile()
{
    return base::serviceSetting("tls_ca_file");
}

} // namespace http
