#include "http/UrlCodec.h"

#include "base/Encoding.h"
#include "base/Utf8.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace http {
namespace {

bool isUnreserved(unsigned char byte)
{
    return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9')
        || byte == '-' || byte == '_' || byte == '.' || byte == '~';
}

int hexValue(char digit)
{
    if (digit >= '0' && digit <= '9')
        return digit - '0';
    if (digit >= 'A' && digit <= 'F')
        return digit - 'A' + 10;
    if (digit >= 'a' && digit <= 'f')
        return digit - 'a' + 10;
    return -1;
}

// The byte of "%XX" at `at`, or nothing when there is no such escape there.
std::optional<unsigned char> escapedByteAt(std::string_view text, size_t at)
{
    if (at + 2 >= text.size() || text[at] != '%')
        return std::nullopt;
    int high = hexValue(text[at + 1]);
    int low = hexValue(text[at + 2]);
    if (high < 0 || low < 0)
        return std::nullopt;
    return static_cast<unsigned char>(high * 16 + low);
}

// Length of the UTF-8 sequence a lead byte starts; 0 when it cannot start one.
int sequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    if ((lead & 0xF8) == 0xF0)
        return 4;
    return 0;
}

// Decodes the escapes of UTF-8 text: literal bytes stay, an escaped sequence must be a complete,
// valid UTF-8 character written entirely in escapes. Nothing on any fault.
std::optional<std::string> decodeEscapes(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        if (text[at] == '+') {
            out += ' ';
            ++at;
            continue;
        }
        if (text[at] != '%') {
            out += text[at++];
            continue;
        }
        auto lead = escapedByteAt(text, at);
        if (!lead)
            return std::nullopt;
        int length = sequenceLength(*lead);
        if (length == 0)
            return std::nullopt;
        unsigned char sequence[4] = {*lead};
        for (int i = 1; i < length; ++i) {
            auto next = escapedByteAt(text, at + 3 * static_cast<size_t>(i));
            if (!next || (*next & 0xC0) != 0x80)
                return std::nullopt;
            sequence[i] = *next;
        }
        if (base::utf8CharacterLength(std::string_view(reinterpret_cast<const char*>(sequence), static_cast<size_t>(length))) != static_cast<size_t>(length))
            return std::nullopt;
        out.append(reinterpret_cast<const char*>(sequence), static_cast<size_t>(length));
        at += 3 * static_cast<size_t>(length);
    }
    return out;
}

bool isAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

} // namespace

base::Text urlEncode(const base::Text& text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    // ASCII reads the same in GBK and UTF-8; most parameters are ASCII, and they skip the converter.
    std::string utf8 = isAscii(text) ? text : base::gbkToUtf8Lossy(text);
    base::Text out;
    out.reserve(utf8.size() * 3);
    for (char c : utf8) {
        auto byte = static_cast<unsigned char>(c);
        if (isUnreserved(byte)) {
            out += c;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        }
    }
    return out;
}

base::Text urlDecode(const base::Text& text)
{
    // Literal characters pass through as the characters they are in GBK.
    auto utf8 = isAscii(text) ? std::optional(text) : base::gbkToUtf8(text);
    auto decoded = decodeEscapes(utf8 ? *utf8 : base::gbkToUtf8Lossy(text));
    if (!decoded)
        return {};
    return isAscii(*decoded) ? *decoded : base::utf8ToGbkLossy(*decoded);
}

} // namespace http
