#pragma once
// Reading one tag: the name and attributes of a start or self-closing tag, the name of an end tag.
#include "base/Text.h"
#include "xml/XmlAttribute.h"

#include <deque>
#include <string_view>
#include <vector>

namespace xml {

// Deletes whitespace around "=" pair by pair (" =", "\t=", "\r=", "\n=", "= ", "=\t", "=\r",
// "=\n"), each pair until it no longer occurs before the next pair's turn; a pair that only
// arises after its turn stays.
void normaliseEquals(base::Text& text);

// Calls `visit` with each piece of `text` split at every space that is not between double
// quotes (each quote byte switches); repeated spaces give empty pieces.
template <typename Visitor>
void forEachPieceOutsideQuotes(std::string_view text, Visitor&& visit)
{
    bool inQuotes = false;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '"') {
            inQuotes = !inQuotes;
        } else if (text[i] == ' ' && !inQuotes) {
            visit(text.substr(start, i - start));
            start = i + 1;
        }
    }
    visit(text.substr(start));
}

// The pieces forEachPieceOutsideQuotes visits, as a list.
std::vector<std::string_view> splitOutsideQuotes(std::string_view text);

// True when some "=" in `text` has whitespace beside it, so normaliseEquals would change it.
bool hasBlankBesideEquals(std::string_view text);

// `written` with every double quote byte removed: a view into it when its quotes only enclose
// it, else a copy kept in `made`.
std::string_view unquoted(std::string_view written, std::deque<base::Text>& made);

// Reads `tag` (the tag without its "<" and final ">", already normalised; a trailing "/" marks a
// self-closing tag): `name` views the element name in it, attributes are appended, their values
// viewing the tag or texts kept in `made`. False when an attribute token has no "=".
bool parseTag(std::string_view tag, std::string_view& name, std::vector<AttributeView>& attributes, std::deque<base::Text>& made);

// True when end-tag piece `piece` (what follows "<") names `name` once every space, tab, CR, LF,
// "/" and ">" byte of the piece is deleted, the text behind the tag included.
bool closingTagNames(std::string_view piece, std::string_view name);

// True for the four bytes the loader counts as whitespace: space, tab, CR and LF.
constexpr bool isBlankByte(char byte) { return byte == ' ' || byte == '\t' || byte == '\r' || byte == '\n'; }

// True when `text` holds nothing but spaces, tabs, CRs and LFs.
inline bool isBlank(std::string_view text)
{
    for (char byte : text) {
        if (!isBlankByte(byte))
            return false;
    }
    return true;
}

// True for the bytes closingTagNames deletes: whitespace, "/" and ">".
constexpr bool isDroppedFromEndTags(char byte) { return isBlankByte(byte) || byte == '/' || byte == '>'; }

} // namespace xml
