#pragma once
// The window skin's sprites and the demo banner, drawn to the layouts the skin cuts them by.
#include "platform/gfx/Surface.h"

namespace assetgen {

class SkinSprites {
public:
    // 205 x 260 with alpha: top gloss, status bar, size grip, border block, two tab tile
    // backgrounds and the seven caption buttons in three rows (normal, hover, pressed).
    static platform::gfx::Surface frame();
    // 160 x 55, no alpha: push button frames (40 x 23) and check box and radio frames (15 x 15)
    // on magenta, which the skin leaves out.
    static platform::gfx::Surface buttons();
    // A 480 x 90 banner picture: a sky over hills.
    static platform::gfx::Surface banner();
};

} // namespace assetgen
