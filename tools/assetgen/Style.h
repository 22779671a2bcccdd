#pragma once
// The one look every picture of the box shares: dark blue glass with a soft gloss, white captions,
// a sky-blue accent. Pictures are built from these pieces so that they stay alike.
#include "platform/gfx/Font.h"
#include "platform/gfx/Geometry.h"
#include "tools/assetgen/Shapes.h"

#include <string_view>

namespace assetgen {

using platform::gfx::RectF;

// How a glass back meets its neighbours: a window hung beside the bar has a square left edge.
enum class GlassEdge { Floating, AttachedLeft };

class Style {
public:
    static constexpr Argb kGlassTop = 0xF0284A78;
    static constexpr Argb kGlassBottom = 0xF0142640;
    static constexpr Argb kGlassRim = 0x6090B8F0;
    static constexpr Argb kCaption = 0xF0FFFFFF;
    static constexpr Argb kAccent = 0xFF5CB8FF;
    static constexpr Argb kAccentDeep = 0xFF2F86DA;

    // A w x h dark glass back with its gloss and rim, rounded by `radius`.
    static Surface glass(int w, int h, double radius, GlassEdge edge);
    // A soft light gloss over the top of a shape: white fading out by `depth` pixels.
    static void gloss(Surface& s, const RectF& area, double radius, double depth, Argb strength);
    // The lit plate a button shows under the pointer.
    static void hoverPlate(Surface& s, const RectF& area, double radius);
    // One line of text centred in `box`, over a faint shadow one pixel below so that it reads on
    // light and dark backs alike.
    static void caption(Surface& s, std::string_view text, const RectF& box, const platform::gfx::Font& font,
        Argb colour);
    // A caption font: the CJK face at `pixelSize`.
    static platform::gfx::Font font(int pixelSize, bool bold);
    // A colour from hue (degrees), saturation and value (0..1), opaque.
    static Argb hsv(double hue, double saturation, double value);
};

} // namespace assetgen
