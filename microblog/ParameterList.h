#pragma once
// The parameter list of one request: entries "name=value" whose values are percent-encoded once.
#include "base/Text.h"

#include <vector>

namespace microblog {

using ParameterList = std::vector<base::Text>;

// The text before the first "=" of `entry`; empty when it has no "=".
base::Text entryName(const base::Text& entry);

// The text after the first "=" of `entry`; empty when it has no "=".
base::Text entryValue(const base::Text& entry);

// `text` without its spaces: every ASCII space and every GBK full-width space (A1 A1 as one character).
base::Text withoutSpaces(const base::Text& text);

// Appends `entry` ("name=value", value not yet encoded) to `params`: urlEncode of the whole entry when
// `encodeWhole`, else name + "=" + urlEncode(value). Adds nothing for an empty entry, nor, unless
// `force`, for an entry whose name is a file parameter.
void addParam(ParameterList& params, const base::Text& entry, bool encodeWhole, bool force);

// Removes every file-parameter entry from `params` in place and returns a copy of what remains.
ParameterList withoutFileParams(ParameterList& params);

// Deletes the spaces of every entry of `params` in place, then joins the non-empty entries with "&".
base::Text queryString(ParameterList& params);

} // namespace microblog
