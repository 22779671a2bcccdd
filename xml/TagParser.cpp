#include "xml/TagParser.h"

#include <algorithm>

namespace xml {
namespace {

// Deletes every run of `blank` that stands directly before (or after) an "=": the effect of
// replacing the pair by "=" again and again until it no longer occurs.
void deleteRunsBesideEquals(base::Text& text, char blank, bool before)
{
    std::size_t kept = 0;
    std::size_t size = text.size();
    for (std::size_t i = 0; i < size;) {
        if (text[i] != blank) {
            text[kept++] = text[i++];
            continue;
        }
        std::size_t runEnd = i;
        while (runEnd < size && text[runEnd] == blank)
            ++runEnd;
        bool besideEquals = before ? runEnd < size && text[runEnd] == '=' : kept > 0 && text[kept - 1] == '=';
        if (!besideEquals) {
            std::copy(text.begin() + static_cast<std::ptrdiff_t>(i), text.begin() + static_cast<std::ptrdiff_t>(runEnd),
                text.begin() + static_cast<std::ptrdiff_t>(kept));
            kept += runEnd - i;
        }
        i = runEnd;
    }
    text.resize(kept);
}

} // namespace

void normaliseEquals(base::Text& text)
{
    if (text.find('=') == base::Text::npos)
        return;
    for (bool before : {true, false}) {
        for (char blank : {' ', '\t', '\r', '\n'})
            deleteRunsBesideEquals(text, blank, before);
    }
}

std::vector<std::string_view> splitOutsideQuotes(std::string_view text)
{
    std::vector<std::string_view> pieces;
    forEachPieceOutsideQuotes(text, [&](std::string_view piece) { pieces.push_back(piece); });
    return pieces;
}

bool isBlank(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), isBlankByte);
}

bool parseTag(std::string_view tag, XmlNode& node)
{
    // Most tags carry no attribute; they need no normalised copy.
    base::Text normalised;
    if (tag.find('=') != std::string_view::npos) {
        normalised = tag;
        normaliseEquals(normalised);
        tag = normalised;
    }
    if (tag.ends_with('/'))
        tag.remove_suffix(1);
    bool first = true;
    bool nameSeen = false;
    bool valid = true;
    forEachPieceOutsideQuotes(tag, [&](std::string_view token) {
        if (first) {
            node.name = token;
            first = false;
        }
        if (!valid || isBlank(token) || token == "/")
            return;
        if (!nameSeen) {
            nameSeen = true;
            return;
        }
        std::size_t equals = token.find('=');
        if (equals == std::string_view::npos) {
            valid = false;
            return;
        }
        XmlAttribute& attribute = node.attributes.emplace_back();
        attribute.name = token.substr(0, equals);
        std::string_view value = token.substr(equals + 1);
        attribute.value.reserve(value.size());
        std::copy_if(value.begin(), value.end(), std::back_inserter(attribute.value), [](char byte) { return byte != '"'; });
    });
    return valid;
}

bool closingTagNames(std::string_view piece, std::string_view name)
{
    std::size_t matched = 0;
    for (char byte : piece) {
        if (isBlankByte(byte) || byte == '/' || byte == '>')
            continue;
        if (matched == name.size() || name[matched] != byte)
            return false;
        ++matched;
    }
    return matched == name.size();
}

} // namespace xml
