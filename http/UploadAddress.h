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
    bool secure = false;  // https: the request goes over TLS
};

// The url must begin with "http://" (port 80 unless given) or "https://" (TLS, port 443 unless given),
// in any letter case. The host is the text from there to the next "/"; an explicit ":port" is used.
// The target is `url` with its first occurrence of `apiBase` replaced by "/" (the whole url when it
// holds no API base); an empty `apiBase` stands for the url's own scheme and host, so the target is
// its path. Nothing for another scheme, a missing or empty host, a port that is not a number from 1
// to 65535, or a url holding a space or control byte.
std::optional<UploadAddress> uploadAddress(const base::Text& url, const base::Text& apiBase);

} // namespace http
