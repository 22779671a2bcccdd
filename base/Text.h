#pragma once
// The two value types every layer passes around.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace base {

// Program text: GBK bytes. Lengths are byte lengths, so one Chinese character counts 2.
using Text = std::string;

// A block of raw bytes that may contain zeros (an HTTP body, a file).
using ByteSet = std::vector<std::uint8_t>;

inline std::string_view asView(const ByteSet& bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

inline ByteSet toByteSet(std::string_view bytes)
{
    return ByteSet(bytes.begin(), bytes.end());
}

} // namespace base
