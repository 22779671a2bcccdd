/*
 * Reads the encoding named in the data's declaration and, depending on it, either passes all the
 * data through the shared UTF-8 to GBK converter or copies it unchanged. Either way the markup
 * census is taken over the resulting text. declaredEncoding feeds convertEncoding, and the helpers
 * above it serve declaredEncoding only.
 */
#include "xml/EncodingStep.h"

#include "xml/Utf8ToGbkConverter.h"

#include <algorithm>

namespace xml {
namespace {

constexpr std::string_view kEncodingWord = "encoding";
constexpr std::string_view kFullWidthSpace = "\xA1\xA1";

char asciiLower(char byte) { return byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte - 'A' + 'a') : byte; }

// Position of the first "encoding" in any letter case, or -1.
std::ptrdiff_t findEncodingWord(std::string_view data)
{
    if (data.size() < kEncodingWord.size())
        return -1;
    for (std::size_t at = 0; at + kEncodingWord.size() <= data.size(); ++at) {
        // A cheap first-letter test skips most positions before the full case-blind comparison.
        // The match may lie anywhere in the data, not only inside a declaration.
        if (asciiLower(data[at]) != 'e')
            continue;
        if (std::equal(kEncodingWord.begin(), kEncodingWord.end(), data.begin() + static_cast<std::ptrdiff_t>(at),
                [](char word, char byte) { return word == asciiLower(byte); }))
            return static_cast<std::ptrdiff_t>(at);
    }
    return -1;
}

// Strips one space at a time, front before back, until neither end holds an ASCII space or the
// two-byte full-width space.
std::string_view trimSpaces(std::string_view name)
{
    for (;;) {
        if (name.starts_with(' '))
            name.remove_prefix(1);
        else if (name.starts_with(kFullWidthSpace))
            name.remove_prefix(kFullWidthSpace.size());
        else if (name.ends_with(' '))
            name.remove_suffix(1);
        else if (name.ends_with(kFullWidthSpace))
            name.remove_suffix(kFullWidthSpace.size());
        else
            return name;
    }
}

} // namespace

base::Text declaredEncoding(std::string_view data)
{
    // A missing word counts as position -1, so the "?>" search then starts at byte 7.
    std::ptrdiff_t word = findEncodingWord(data);
    auto nameStart = static_cast<std::size_t>(word + static_cast<std::ptrdiff_t>(kEncodingWord.size()));
    if (nameStart > data.size())
        return {};
    std::size_t nameEnd = data.find("?>", nameStart);
    if (nameEnd == std::string_view::npos)
        return {};
    base::Text kept;
    // Every "=" and double quote in the range is dropped, wherever it stands. For encoding =
    // "UTF-8" ?> this leaves spaces around UTF-8, which trimming and lower-casing turn into utf-8.
    for (char byte : data.substr(nameStart, nameEnd - nameStart)) {
        if (byte != '=' && byte != '"')
            kept += byte;
    }
    base::Text name(trimSpaces(kept));
    std::transform(name.begin(), name.end(), name.begin(), asciiLower);
    return name;
}

DocumentText convertEncoding(std::string_view data, bool convertOtherEncodings)
{
    DocumentText result;
    base::Text name = declaredEncoding(data);
    // gb2312 is never converted, even with the flag set. An empty name, as returned when no "?>"
    // follows the word, is converted only when convertOtherEncodings is set.
    if (name != "gb2312" && (name == "utf-8" || convertOtherEncodings)) {
        // Each converted piece is counted while it is still in the nearest cache.
        result.text.reserve(data.size()); // GBK never takes more bytes than UTF-8
        Utf8ToGbkConverter::instance().convert(data, [&](std::string_view piece) {
            result.text += piece;
            result.census.add(piece);
        });
    } else {
        result.text.assign(data);
        result.census.add(result.text);
    }
    return result;
}

} // namespace xml
