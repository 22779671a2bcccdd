#pragma once
// The checks every request passes before any engine sees it. Internal to platform/net.
#include <string_view>

namespace platform::net {

// False when `text` holds a line break or other control byte (a tab is fine): such a method,
// header or header line would let one value rewrite the request.
bool isSafeHeaderText(std::string_view text);

// True for an HTTP token: a non-empty run of visible ASCII without separators, as methods and
// header names must be.
bool isToken(std::string_view text);

} // namespace platform::net
