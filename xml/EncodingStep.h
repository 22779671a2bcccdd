#pragma once
// The loader's first step: decide from the declaration whether the data is UTF-8 and, if so,
// turn it into GBK text.
#include "base/Text.h"
#include "xml/ByteScan.h"

#include <string_view>

namespace xml {

// The declared encoding name, lower-cased: the bytes between the first "encoding" (any case)
// and the next "?>", without "=" and double quotes, trimmed of ASCII and full-width spaces.
// Empty when there is no "?>" behind it.
base::Text declaredEncoding(std::string_view data);

// The loader's text and what its markup holds.
struct DocumentText {
    base::Text text;
    MarkupCensus census;
};

// `data` as GBK text, with the census of its markup: converted from UTF-8 when it declares
// "utf-8", or declares anything but "gb2312" and `convertOtherEncodings` is set; else the bytes
// as they are. The declaration itself stays as written.
DocumentText convertEncoding(std::string_view data, bool convertOtherEncodings);

} // namespace xml
