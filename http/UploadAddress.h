#pragma once
// Where a multipart upload goes, taken from its url.
#include "base/Text.h"

#include <optional>
#include <string>

namespace http {

struct UploadAddress {
    base::Text host;      // as the url writes it, port included: the Host header's value
    std::string hostName; // host without the port: what is resolved
    int port = 80;
    base::Text target;    // the request target: the url with the API base turned into "/"
};

// The host is the text between the first "//" and the next "/" of `url`; an explicit ":port"
// there is used, 80 otherwise. The target is `url` with its first occurrence of `apiBase`
// replaced by "/" (the whole url when it holds no API base). Nothing when the host is missing
// or empty, its port is not a number from 1 to 65535, or the url holds a space or control byte.
std::optional<UploadAddress> uploadAddress(const base::Text& url, const base::Text& apiBase);

} // namespace http
