#pragma once
// The two digests the signer needs, computed by the program's crypto engine; empty when it is missing.
#include "base/Text.h"

namespace microblog {

// MD5 of the text's bytes as 32 lower-case hexadecimal digits.
base::Text md5Hex(const base::Text& text);

// HMAC-SHA1 of `data` under `key` (bytes as they are), in standard Base64 with "=" padding (28 characters).
base::Text hmacSha1Base64(const base::Text& key, const base::Text& data);

} // namespace microblog
