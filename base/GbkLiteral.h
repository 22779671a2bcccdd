#pragma once
// "您未授权"_gbk: a UTF-8 literal of the source as program text, converted once per literal.
#include "base/Encoding.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace base {

template <std::size_t N>
struct Utf8Literal {
    char bytes[N] {};
    constexpr Utf8Literal(const char (&literal)[N]) { std::copy_n(literal, N, bytes); }
    constexpr std::string_view view() const { return {bytes, N - 1}; }
};

template <Utf8Literal Literal>
const Text& operator""_gbk()
{
    static const Text converted = utf8ToGbkLossy(Literal.view());
    return converted;
}

} // namespace base

using base::operator""_gbk;
