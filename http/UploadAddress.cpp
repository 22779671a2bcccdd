#include "http/UploadAddress.h"

#include "http/HeaderText.h"

#include <algorithm>
#include <charconv>

namespace http {

std::optional<UploadAddress> uploadAddress(const base::Text& url, const base::Text& apiBase)
{
    // The url goes into the request line and the Host header as it is: a space or a line break
    // in it would end them early and let the rest pass for headers of its own.
    bool writable = std::none_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7F; });
    if (!writable)
        return std::nullopt;
    UploadAddress address;
    const size_t slashes = url.find("//");
    if (slashes == base::Text::npos)
        return std::nullopt;
    const std::string scheme = lowerCase(std::string_view(url).substr(0, slashes + 2));
    if (scheme == "https://") {
        address.secure = true;
        address.port = 443;
    } else if (scheme != "http://") {
        return std::nullopt;
    }
    size_t hostStart = scheme.size();
    size_t hostEnd = url.find('/', hostStart);
    if (hostEnd == base::Text::npos || hostEnd == hostStart)
        return std::nullopt;

    address.host = url.substr(hostStart, hostEnd - hostStart);
    size_t colon = address.host.rfind(':');
    address.hostName = address.host.substr(0, colon);
    if (colon != base::Text::npos) {
        const char* first = address.host.data() + colon + 1;
        const char* last = address.host.data() + address.host.size();
        auto [end, error] = std::from_chars(first, last, address.port);
        if (first == last || error != std::errc() || end != last || address.port < 1 || address.port > 65535)
            return std::nullopt;
    }
    if (address.hostName.empty())
        return std::nullopt;

    const base::Text root = apiBase.empty() ? url.substr(0, hostEnd + 1) : apiBase;
    size_t base = url.find(root);
    address.target = base == base::Text::npos ? url : url.substr(0, base) + "/" + url.substr(base + root.size());
    return address;
}

} // namespace http
