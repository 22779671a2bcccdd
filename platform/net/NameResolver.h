#pragma once
// Host names to IPv4 addresses.
#include <optional>
#include <string>

namespace platform::net {

// The first IPv4 address of `host` as dotted text ("127.0.0.1"), or nothing when it does not resolve.
// A dotted address is returned as it is.
std::optional<std::string> resolveIpv4(const std::string& host);

} // namespace platform::net
