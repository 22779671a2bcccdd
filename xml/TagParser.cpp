/*
 * Reads the parts of one tag from its text. normaliseEquals deletes whitespace beside each "=", so
 * a later split at spaces keeps "x = 1" as one piece. parseTag splits the tag at spaces outside
 * double quotes, takes the first piece as the element name and reads each later non-blank piece as
 * name=value. unquoted strips a value's quotes and copies into the caller's deque only when quotes
 * remain inside. closingTagNames compares an end tag with a name while skipping whitespace, "/"
 * and ">".
 */
#include "xml/TagParser.h"

#include <algorithm>

namespace xml {
namespace {

// Deletes every run of `blank` that stands directly before (or after) an "=": the effect of
// replacing the pair by "=" again and again until it no longer occurs.
void deleteRunsBesideEquals(base::Text& text, char blank, bool before)
{
    // kept is the write position and never passes i, so the text is compacted in place; for
    // example "a  =b" with blank ' ' and before set becomes "a=b".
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
        // The "before" test looks ahead in the input, while the "after" test looks at the last
        // byte already kept.
        bool besideEquals = before ? runEnd < size && text[runEnd] == '=' : kept > 0 && text[kept - 1] == '=';
        if (!besideEquals) {
            // A run that is not beside "=" is kept and moved down to the write position.
            std::copy(text.begin() + static_cast<std::ptrdiff_t>(i), text.begin() + static_cast<std::ptrdiff_t>(runEnd),
                text.begin() + static_cast<std::ptrdiff_t>(kept));
            kept += runEnd - i;
        }
        i = runEnd;
    }
    text.resize(kept);
}

} // namespace

bool hasBlankBesideEquals(std::string_view text)
{
    for (std::size_t at = text.find('='); at != std::string_view::npos; at = text.find('=', at + 1)) {
        if ((at > 0 && isBlankByte(text[at - 1])) || (at + 1 < text.size() && isBlankByte(text[at + 1])))
            return true;
    }
    return false;
}

void normaliseEquals(base::Text& text)
{
    // Usually no "=" has whitespace beside it, and then no pass would change anything.
    if (!hasBlankBesideEquals(text))
        return;
    // All "before" passes run first, one blank at a time: in "a \t=b" the tab pass removes "\t",
    // but the space pass came earlier and kept the space, giving "a =b".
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

std::string_view unquoted(std::string_view written, std::deque<base::Text>& made)
{
    std::string_view inner = written;
    // The outer quotes are stripped only when both ends are quotes, so a lone `"` is not stripped
    // here.
    if (inner.size() >= 2 && inner.front() == '"' && inner.back() == '"')
        inner = inner.substr(1, inner.size() - 2);
    if (inner.find('"') == std::string_view::npos)
        return inner;
    // A deque keeps earlier texts in place as more are added, so views already returned stay
    // valid; for example `a"b` becomes "ab".
    base::Text& copy = made.emplace_back();
    copy.reserve(written.size());
    std::copy_if(written.begin(), written.end(), std::back_inserter(copy), [](char byte) { return byte != '"'; });
    return copy;
}

bool parseTag(std::string_view tag, std::string_view& name, std::vector<AttributeView>& attributes, std::deque<base::Text>& made)
{
    if (tag.ends_with('/'))
        tag.remove_suffix(1);
    // Most tags are a bare name: without a space there is a single token.
    if (tag.find(' ') == std::string_view::npos) {
        name = tag;
        return true;
    }
    bool first = true;
    bool nameSeen = false;
    bool valid = true;
    forEachPieceOutsideQuotes(tag, [&](std::string_view token) {
        if (first) {
            name = token;
            first = false;
        }
        // Empty pieces from repeated spaces and a lone "/" are skipped, and after the first token
        // without "=" every later piece is ignored.
        if (!valid || isBlank(token) || token == "/")
            return;
        // The first non-blank piece holds the name's place and is not read as an attribute.
        if (!nameSeen) {
            nameSeen = true;
            return;
        }
        // The token is split at its first "=", so the value may hold more: `a x=1 y="2 3"` gives x
        // → 1 and y → 2 3.
        std::size_t equals = token.find('=');
        if (equals == std::string_view::npos) {
            // Attributes appended before this token stay in the list.
            valid = false;
            return;
        }
        attributes.push_back({ token.substr(0, equals), unquoted(token.substr(equals + 1), made) });
    });
    return valid;
}

bool closingTagNames(std::string_view piece, std::string_view name)
{
    std::size_t matched = 0;
    for (char byte : piece) {
        // Dropped bytes are skipped anywhere in the piece, so "/na me >" matches "name".
        if (isDroppedFromEndTags(byte))
            continue;
        // A byte past the end of the name, or a mismatch, fails at once.
        if (matched == name.size() || name[matched] != byte)
            return false;
        ++matched;
    }
    return matched == name.size();
}

} // namespace xml
