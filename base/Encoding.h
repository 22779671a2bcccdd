#pragma once
// Conversions between the program's GBK text, UTF-8 and UTF-16.
//
// The strict forms return std::nullopt when the input is not valid in its encoding or holds a
// character the target cannot represent. The lossy forms never fail: each offending input byte
// becomes '?' in GBK output and U+FFFD in UTF-8 output, and conversion goes on after it; a well-formed
// character GBK lacks becomes one '?' per UTF-16 unit ("😀" gives "??").
#include "base/Text.h"

#include <optional>
#include <string>
#include <string_view>

namespace base {

std::optional<std::string> gbkToUtf8(std::string_view gbk);
std::optional<Text> utf8ToGbk(std::string_view utf8);
std::optional<std::u16string> gbkToUtf16(std::string_view gbk);
std::optional<Text> utf16ToGbk(std::u16string_view utf16);
std::optional<std::u16string> utf8ToUtf16(std::string_view utf8);
std::optional<std::string> utf16ToUtf8(std::u16string_view utf16);

std::string gbkToUtf8Lossy(std::string_view gbk);
Text utf8ToGbkLossy(std::string_view utf8);

// `input` in the charset iconv knows as `from` to UTF-8; each byte that fails becomes U+FFFD. Empty
// when iconv does not know `from`.
std::string toUtf8Lossy(std::string_view input, const char* from);

// Converts between any two charsets iconv knows by name ("UTF-8", "GBK", "ISO-8859-1", ...).
// Strict: std::nullopt on invalid input, unrepresentable characters or an unknown charset.
std::optional<std::string> convertCharset(std::string_view input, const char* from, const char* to);

} // namespace base
