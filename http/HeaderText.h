#pragma once
// Small text steps for reading HTTP header lines.
#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

namespace http {

// `text` with ASCII letters in lower case: header names compare without case.
inline std::string lowerCase(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// `text` without the spaces and tabs around it.
inline std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

} // namespace http
