/*
 * Builds and flattens a request's parameter list. Entries are split at their first '=' and
 * appended with either the value or the whole entry percent-encoded. File parameters are dropped
 * unless the add is forced, and at the end spaces are stripped and the entries joined with '&'.
 * Both withoutFileParams and queryString change the list they are given, so a caller that still
 * needs the original must copy it first.
 */
#include "microblog/ParameterList.h"

#include "http/UrlCodec.h"
#include "microblog/LibraryState.h"

#include <algorithm>

namespace microblog {

base::Text entryName(const base::Text& entry)
{
    const std::size_t equals = entry.find('=');
    return equals == base::Text::npos ? base::Text() : entry.substr(0, equals);
}

base::Text entryValue(const base::Text& entry)
{
    const std::size_t equals = entry.find('=');
    return equals == base::Text::npos ? base::Text() : entry.substr(equals + 1);
}

base::Text withoutSpaces(const base::Text& text)
{
    base::Text kept;
    kept.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // A byte from 0x81 to 0xFE opens a two-byte GBK character only when a second byte follows
        // it, so a lone lead byte at the end is handled as a single byte.
        const bool doubleByte = byte >= 0x81 && byte <= 0xFE && i + 1 < text.size();
        if (!doubleByte) {
            if (byte != ' ')
                kept.push_back(text[i]);
            continue;
        }
        // Walk whole GBK characters so a trail byte A1 next to a lead byte A1 is never taken for a space.
        const auto trail = static_cast<unsigned char>(text[i + 1]);
        // Example: bytes 41 A1 A1 42 keep 41 and 42, while bytes B0 A1 A1 A1 keep the character B0
        // A1 and drop the A1 A1 pair after it.
        if (!(byte == 0xA1 && trail == 0xA1))
            kept.append(text, i, 2);
        ++i;
    }
    return kept;
}

void addParam(ParameterList& params, const base::Text& entry, bool encodeWhole, bool force)
{
    if (entry.empty())
        return;
    const base::Text name = entryName(entry);
    // Unless forced, file-parameter entries are refused here, so file entries reach the list only
    // through a forced add.
    if (!force && isFileParam(name))
        return;
    if (encodeWhole)
        params.push_back(http::urlEncode(entry));
    else
        params.push_back(name + "=" + http::urlEncode(entryValue(entry)));
}

ParameterList withoutFileParams(ParameterList& params)
{
    // The erase happens in the caller's list, and the value returned is a copy taken after it.
    std::erase_if(params, [](const base::Text& entry) { return isFileParam(entryName(entry)); });
    return params;
}

base::Text queryString(ParameterList& params)
{
    base::Text joined;
    for (base::Text& entry : params) {
        // The cleaned entry is written back, so the caller's list loses its spaces too; an entry
        // that was only spaces is skipped and adds no stray '&'.
        entry = withoutSpaces(entry);
        if (entry.empty())
            continue;
        if (!joined.empty())
            joined += '&';
        joined += entry;
    }
    return joined;
}

} // namespace microblog
