/*
 * Byte-level checks on methods, header names and header values.
 */
#include "platform/net/RequestChecks.h"

#include <algorithm>

namespace platform::net {

bool isSafeHeaderText(std::string_view text)
{
    return std::none_of(text.begin(), text.end(), [](char c) {
        auto byte = static_cast<unsigned char>(c);
        // Bytes from 0x80 up pass, so UTF-8 text is allowed.
        return (byte < 0x20 && c != '\t') || byte == 0x7F;
    });
}

bool isToken(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        auto byte = static_cast<unsigned char>(c);
        // For example, "GET" passes, while "GET /" fails on the space and on the slash.
        return byte > 0x20 && byte < 0x7F && std::string_view("()<>@,;:\\\"/[]?={}").find(c) == std::string_view::npos;
    });
}

} // namespace platform::net
