#pragma once
// What a string is drawn with: a face name as the program knows it ("宋体", "Tahoma"), a pixel size
// and a style. Face names resolve through fontconfig; Chinese faces map to an installed CJK face.
#include <string>

namespace platform::gfx {

struct Font {
    std::string face { "宋体" }; // UTF-8
    int pixelSize { 12 };
    bool bold { false };
    bool italic { false };
    bool underline { false };
    bool strikeout { false };
    bool operator==(const Font&) const = default;
};

} // namespace platform::gfx
