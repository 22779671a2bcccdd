#pragma once
// The text and picture a share carries: set by the catalogue entry opened last, whichever web
// window's share button is then used.
#include "base/Text.h"

#include <string>

namespace box {

// Which kind of catalogue page was opened last; each has its own wording and picture.
enum class ShareKind { Music, Video, Life, Shopping, Game };

struct ShareContent {
    base::Text shareText;     // GBK
    std::string sharePicture; // an address on the vendor's site
};

// The share text and picture for a page of `kind` titled `title` (a station's name for music),
// ending in the vendor's home page address ("vendor_home"); the picture is on "vendor_site".
ShareContent shareContentFor(ShareKind kind, const base::Text& title);

} // namespace box
