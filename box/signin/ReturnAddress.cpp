/*
 * Recognises the sign-in return address and takes the token pair from its query, but only when
 * both the address and the page shown have the vendor site's origin. originOf reduces an address
 * to its lower-cased scheme and host plus an explicit or default port. isOnSite compares two such
 * origins, and captureReturnAddress applies the marker, the two splits and the origin checks in
 * turn.
 */
#include "box/signin/ReturnAddress.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace box {
namespace {

constexpr std::string_view kReturnMarker = "sina1/put.php?";

// Splits at every `separator`; a last piece that is empty is dropped.
std::vector<std::string_view> splitPieces(std::string_view text, std::string_view separator)
{
    std::vector<std::string_view> pieces;
    for (;;) {
        auto found = text.find(separator);
        if (found == std::string_view::npos)
            break;
        pieces.push_back(text.substr(0, found));
        text.remove_prefix(found + separator.size());
    }
    // Example: "a||b||" gives "a" and "b", while "a||||b" gives "a", "" and "b", because only a
    // trailing empty piece is dropped.
    if (!text.empty())
        pieces.push_back(text);
    return pieces;
}

// The port is kept as text, so "080" and "80" count as different origins.
struct Origin {
    std::string scheme;
    std::string host;
    std::string port;
    bool operator==(const Origin&) const = default;
};

std::string lowerCase(std::string_view text)
{
    std::string lowered(text);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
        [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lowered;
}

// Scheme, host and port of an http(s) address; nothing for anything else or for an address with
// user information, whose host is easily misread.
std::optional<Origin> originOf(std::string_view address)
{
    auto schemeEnd = address.find("://");
    if (schemeEnd == std::string_view::npos)
        return std::nullopt;
    Origin origin {lowerCase(address.substr(0, schemeEnd)), {}, {}};
    if (origin.scheme != "http" && origin.scheme != "https")
        return std::nullopt;
    std::string_view authority = address.substr(schemeEnd + 3);
    authority = authority.substr(0, authority.find_first_of("/?#\\"));
    if (authority.empty() || authority.find('@') != std::string_view::npos)
        return std::nullopt;
    auto colon = authority.rfind(':');
    // A colon separates a port only when no ']' follows it, so the bracketed host "[::1]" keeps
    // its colons, while "[::1]:8080" still splits at its last colon.
    if (colon != std::string_view::npos && authority.find(']', colon) == std::string_view::npos) {
        origin.port = std::string(authority.substr(colon + 1));
        authority = authority.substr(0, colon);
    }
    if (origin.port.empty())
        origin.port = origin.scheme == "https" ? "443" : "80";
    // An empty port after a colon falls back to the default, and a port that is not all digits
    // rejects the address.
    if (!std::all_of(origin.port.begin(), origin.port.end(), [](unsigned char c) { return std::isdigit(c); }))
        return std::nullopt;
    origin.host = lowerCase(authority);
    return origin;
}

} // namespace

bool isOnSite(std::string_view address, std::string_view site)
{
    auto page = originOf(address);
    auto wanted = originOf(site);
    return page && wanted && *page == *wanted;
}

std::optional<TokenPair> captureReturnAddress(std::string_view address, std::string_view shownPage,
    std::string_view vendorSite)
{
    if (address.find(kReturnMarker) == std::string_view::npos)
        return std::nullopt;
    auto halves = splitPieces(address, "?");
    // A second '?', such as one inside the token, gives three pieces, and then nothing is
    // captured.
    if (halves.size() != 2)
        return std::nullopt;
    auto pair = splitPieces(halves[1], "||");
    if (pair.size() != 2)
        return std::nullopt;
    TokenPair captured {base::Text(pair[0]), base::Text(pair[1])};
    if (!captured.complete() || !isOnSite(address, vendorSite) || !isOnSite(shownPage, vendorSite))
        return std::nullopt;
    return captured;
}

} // namespace box
