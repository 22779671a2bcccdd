#pragma once
// Bytes spelled as hexadecimal digits.
#include <cstdint>
#include <span>
#include <string>

namespace base {

// Two lower-case hexadecimal digits per byte, in order.
inline std::string lowerHex(std::span<const std::uint8_t> bytes)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (std::uint8_t byte : bytes) {
        text.push_back(kDigits[byte >> 4]);
        text.push_back(kDigits[byte & 0x0F]);
    }
    return text;
}

} // namespace base
