#pragma once
// The dock bar: its back and every button on it.
#include "tools/assetgen/Glyphs.h"
#include "tools/assetgen/Pictures.h"

#include <string_view>

namespace assetgen {

class BarPictures {
public:
    // The 62 x 627 back: dark glass with a sheen down its left half, rules between the button
    // groups and sunken wells under the player buttons and the counters.
    static Surface back();
    // A 56 x 56 button with a large glyph over a caption (the five categories, settings).
    static Surface bigButton(Glyph glyph, std::string_view caption, ButtonLook look);
    // The 48 x 48 sign-in button under the account picture.
    static Surface userButton(ButtonLook look);
    // A 20 x 18 button with a small glyph; `lit` draws it in the accent colour (a switched-on state).
    static Surface smallButton(Glyph glyph, ButtonLook look, bool lit);
    // The 60 x 60 record emblem over the station title.
    static Surface disc();
};

} // namespace assetgen
