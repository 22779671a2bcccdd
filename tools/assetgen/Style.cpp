/*
 * Shared drawing helpers for the pictures. glass() builds a back from a gradient fill, a gloss and
 * a rim. gloss() fades a colour to transparent over a given depth. hoverPlate() gives a lit face
 * with a blue rim. caption() draws centred text over a shadow. font() builds the caption font, and
 * hsv() turns hue, saturation and value into an opaque colour.
 */
#include "tools/assetgen/Style.h"

#include "platform/gfx/Painter.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

Surface Style::glass(int w, int h, double radius, GlassEdge edge)
{
    Surface s(w, h);
    // An attached back reaches past its left side, so only its right corners show rounded.
    const double left = edge == GlassEdge::AttachedLeft ? -radius - 2 : 0;
    const double width = w - left;
    Shapes::roundRect(s, left, 0, width, h, radius, Shapes::vertical(kGlassTop, kGlassBottom, 0, h));
    // The gloss depth is 45% of the height, capped at 40: h = 65 gives 29.25, and h = 123 gives
    // 40.
    gloss(s, RectF(left + 1, 1, width - 2, h - 2), radius - 1, std::min(h * 0.45, 40.0), 0x34FFFFFF);
    Shapes::roundRectOutline(s, left + 0.5, 0.5, width - 1, h - 1, radius, 1, kGlassRim);
    return s;
}

void Style::gloss(Surface& s, const RectF& area, double radius, double depth, Argb strength)
{
    // The end colour is the same colour with zero alpha, so the gloss fades out rather than
    // towards black.
    Shapes::roundRect(s, area.x, area.y, area.width, area.height, radius,
        Shapes::vertical(strength, strength & 0x00FFFFFF, area.y, area.y + depth));
}

void Style::hoverPlate(Surface& s, const RectF& area, double radius)
{
    Shapes::roundRect(s, area.x, area.y, area.width, area.height, radius,
        Shapes::vertical(0x48FFFFFF, 0x16FFFFFF, area.y, area.y + area.height));
    Shapes::roundRectOutline(s, area.x + 0.5, area.y + 0.5, area.width - 1, area.height - 1, radius, 1, 0x80A8D8FF);
}

void Style::caption(Surface& s, std::string_view text, const RectF& box, const platform::gfx::Font& font, Argb colour)
{
    platform::gfx::Painter painter(s);
    using platform::gfx::HorizontalAlign;
    using platform::gfx::VerticalAlign;
    // The shadow is drawn first and one pixel lower, so the real text lands on top of it.
    painter.drawText(text, RectF(box.x, box.y + 1, box.width, box.height), font, 0x70000000, HorizontalAlign::Centre,
        VerticalAlign::Centre);
    painter.drawText(text, box, font, colour, HorizontalAlign::Centre, VerticalAlign::Centre);
}

platform::gfx::Font Style::font(int pixelSize, bool bold)
{
    platform::gfx::Font f;
    // Captions on pictures are drawn large and bold: a sans face reads better there than the Song face.
    f.face = "微软雅黑";
    f.pixelSize = pixelSize;
    f.bold = bold;
    return f;
}

Argb Style::hsv(double hue, double saturation, double value)
{
    // Folds any hue, negative ones included, into [0, 360) and then into sixths: -30 becomes 330,
    // so h = 5.5.
    const double h = std::fmod(std::fmod(hue, 360.0) + 360.0, 360.0) / 60.0;
    const double c = value * saturation;
    const double x = c * (1 - std::abs(std::fmod(h, 2.0) - 1));
    const double m = value - c;
    double r = 0, g = 0, b = 0;
    // h is below 6, so the default handles sector 5. Example: hue 120 gives h = 2, c = 1, x = 0, m
    // = 0, so only green is set: 0xFF00FF00.
    switch (static_cast<int>(h)) {
    case 0: r = c, g = x; break;
    case 1: r = x, g = c; break;
    case 2: g = c, b = x; break;
    case 3: g = x, b = c; break;
    case 4: r = x, b = c; break;
    default: r = c, b = x; break;
    }
    auto channel = [&](double v) { return static_cast<Argb>(std::lround(std::clamp(v + m, 0.0, 1.0) * 255)); };
    return 0xFF000000 | channel(r) << 16 | channel(g) << 8 | channel(b);
}

} // namespace assetgen
