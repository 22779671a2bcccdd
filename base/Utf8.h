#pragma once
// The shape of one UTF-8 character, as every strict reader of UTF-8 in the program judges it.
#include <cstddef>
#include <string_view>

namespace base {

// The length (1..4) of the well-formed UTF-8 character at the start of `text`; 0 when the bytes there
// start none (empty, stray continuation, truncated, overlong, surrogate or past U+10FFFF).
inline std::size_t utf8CharacterLength(std::string_view text)
{
    if (text.empty())
        return 0;
    auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char lead = byte(0);
    std::size_t length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 0;
    if (length == 0 || text.size() < length)
        return 0;
    static constexpr unsigned char kLeadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    char32_t codePoint = lead & kLeadMask[length];
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
        codePoint = (codePoint << 6) | (byte(i) & 0x3F);
    }
    const bool valid = codePoint >= kSmallest[length] && codePoint <= 0x10FFFF && (codePoint < 0xD800 || codePoint > 0xDFFF);
    return valid ? length : 0;
}

// How many UTF-16 units the character of a well-formed sequence of `length` bytes takes.
inline std::size_t utf16UnitsOf(std::size_t length) { return length == 4 ? 2 : 1; }

} // namespace base
