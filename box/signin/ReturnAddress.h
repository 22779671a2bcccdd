#pragma once
// The address at which the vendor's sign-in pages hand the token pair to the box:
// <vendor site>/sina1/put.php?TOKEN||SECRET.
#include "box/signin/TokenPair.h"

#include <optional>
#include <string_view>

namespace box {

// The pair carried by `address`, a navigation of the sign-in window away from `shownPage`, or nothing.
// Addresses without "sina1/put.php?" carry nothing. The address splits at "?" into exactly two pieces
// and the second at "||" into exactly two (an empty piece after the last separator is dropped, other
// empty pieces count); both halves must be non-empty and are taken undecoded. Only the vendor's site
// may hand over a pair: `shownPage` and `address` must both be http(s) pages of the scheme, host and
// port of `vendorSite`, so a foreign page that navigates to a return address signs nothing in.
std::optional<TokenPair> captureReturnAddress(std::string_view address, std::string_view shownPage,
    std::string_view vendorSite);

// Whether `address` is an http or https address on the scheme, host (any letter case) and port of
// `site` (an address such as "http://www.example.cn" or "http://127.0.0.1:8080/").
bool isOnSite(std::string_view address, std::string_view site);

} // namespace box
