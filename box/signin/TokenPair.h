#pragma once
// The user's access token and its secret, as the vendor's sign-in pages hand them over.
#include "base/Text.h"

namespace box {

struct TokenPair {
    base::Text token;
    base::Text secret;

    bool complete() const { return !token.empty() && !secret.empty(); }
    bool operator==(const TokenPair&) const = default;
};

} // namespace box
