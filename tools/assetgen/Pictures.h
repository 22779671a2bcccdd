#pragma once
// The program's own pictures, each drawn from scratch.
#include "platform/gfx/Surface.h"

#include <vector>

namespace assetgen {

enum class ButtonLook { Normal, Over, Down, Disabled };

class Pictures {
public:
    // The dock bar's back: 62 x 627, dark blue, rounded on the side away from the screen edge.
    static platform::gfx::Surface dockBack();
    // A 54 x 34 dock button with a ring glyph, in one of its four looks.
    static platform::gfx::Surface dockButton(ButtonLook look);
    // A 375 x 38 light panel, the back of a small one-line form.
    static platform::gfx::Surface formBack();
    // A 200 x 24 edit back: white fading to light grey.
    static platform::gfx::Surface editBack();
    // A 16 x 16 round close button (normal, over or down).
    static platform::gfx::Surface closeButton(ButtonLook look);
    // The 8 frames of a 16 x 16 spinner of dots.
    static std::vector<platform::gfx::Surface> loadingFrames();
    // The 12 frames of a 70 x 70 spinner on a light tile: a page or an account picture on its way.
    static std::vector<platform::gfx::Surface> pageLoadingFrames();
    // The program icon at `size` x `size`.
    static platform::gfx::Surface icon(int size);
    // A 50 x 50 neutral account picture.
    static platform::gfx::Surface defaultAvatar();
};

} // namespace assetgen
