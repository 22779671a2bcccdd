#pragma once
// The loader's CDATA step: every "<![CDATA[...]]>" is cut out before tags are split (its content
// may hold "<") and replaced by a marker "@ABCDE,k." that element values are later looked up by.
#include "base/Text.h"

#include <string_view>
#include <vector>

namespace xml {

// A marker "@" + five capital letters that occurs nowhere in `data`. After 100 taken draws each
// further draw is one letter longer, so even data holding every five-letter marker gets one.
base::Text makeMarker(std::string_view data);

// Replaces each section in `data` by `marker` "," k "." and appends its content to `store`
// (entry k - 1). A section that begins right behind the end of another adds its content to that
// entry instead (a value holding "]]>" is written split in two). A section without "]]>" is left as
// plain text, and so is all data behind it.
void extractCdata(base::Text& data, std::string_view marker, std::vector<base::ByteSet>& store);

// Entry k's content when `value` holds the marker of entry k (whatever else stands around it);
// otherwise `value` itself.
std::string_view restoreCdata(std::string_view value, std::string_view marker, const std::vector<base::ByteSet>& store);

} // namespace xml
