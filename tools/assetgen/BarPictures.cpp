/*
 * Draws the dock bar's pictures with the shared Style, Shapes and Glyphs helpers: the tall glass
 * back, the big captioned buttons, the round sign-in button, the small glyph buttons and the
 * record disc. Each function creates a fresh Surface of fixed size and paints layers from bottom
 * to top, so the order of calls inside a function decides what covers what. Every look other than
 * Normal is treated the same way, with a hover plate or brighter colours.
 */
#include "tools/assetgen/BarPictures.h"

#include "tools/assetgen/Style.h"

#include <cmath>

namespace assetgen {

namespace {

constexpr int kWidth = 62;
constexpr int kHeight = 627;

// A light rule over a dark one, so the line reads as a groove in the glass.
void groove(Surface& s, double y)
{
    // Spans x 8 to 54, leaving 8 pixels on each side of the 62-wide bar; the dark line sits above
    // the light one.
    Shapes::segment(s, 8, y, 54, y, 1, 0x40000000);
    Shapes::segment(s, 8, y + 1, 54, y + 1, 1, 0x28FFFFFF);
}

void well(Surface& s, double x, double y, double w, double h)
{
    // Alpha runs from 0x50 at the top to 0x28 at the bottom, darker above like a hollow; the
    // outline is inset half a pixel and one pixel smaller so it stays inside the fill.
    Shapes::roundRect(s, x, y, w, h, 6, Shapes::vertical(0x50000000, 0x28000000, y, y + h));
    Shapes::roundRectOutline(s, x + 0.5, y + 0.5, w - 1, h - 1, 6, 1, 0x22FFFFFF);
}

// A glyph under the pointer takes a pale tint of the accent.
constexpr Argb kLitGlyph = 0xFFCDEBFF;

// Resting glyphs and captions are slightly translucent white (alpha 0xE6); every other look is
// opaque white.
Argb glyphColour(ButtonLook look) { return look == ButtonLook::Normal ? 0xE6FFFFFF : 0xFFFFFFFF; }

} // namespace

Surface BarPictures::back()
{
    Surface s = Style::glass(kWidth, kHeight, 8, GlassEdge::AttachedLeft);
    // A vertical sheen, brightest a third of the way across, as on a rounded glass rod.
    Shapes::roundRect(s, 0, 1, 40, kHeight - 2, 0, [](double x, double) {
        // t is 0 at x = 16 and 1 at x = 40, the rect's right edge; alpha 0x1C × (1 − t²) gives 28
        // at x = 16, 21 at x = 4 or 28, and 0 at x = 40.
        const double t = std::abs(x - 16) / 24;
        return static_cast<Argb>(std::lround(0x1C * std::max(0.0, 1 - t * t))) << 24 | 0xFFFFFF;
    });
    groove(s, 22.5);
    groove(s, 85.5);
    groove(s, 370.5);
    groove(s, 564.5);
    well(s, 1.5, 451, 59, 24);
    well(s, 3, 477, 56, 85);
    return s;
}

Surface BarPictures::bigButton(Glyph glyph, std::string_view caption, ButtonLook look)
{
    Surface s(56, 56);
    if (look != ButtonLook::Normal)
        Style::hoverPlate(s, RectF(2, 2, 52, 52), 8);
    // When not resting, the glyph takes the pale accent tint while the caption below stays plain
    // white.
    Glyphs::draw(s, glyph, 28, 22, 27, look == ButtonLook::Normal ? 0xE6FFFFFF : kLitGlyph);
    Style::caption(s, caption, RectF(0, 37, 56, 16), Style::font(12, true), glyphColour(look));
    return s;
}

Surface BarPictures::userButton(ButtonLook look)
{
    Surface s(48, 48);
    const bool over = look != ButtonLook::Normal;
    Shapes::circle(s, 24, 24, 22.5, over ? 0x60FFFFFF : 0x38FFFFFF);
    Shapes::circle(s, 24, 24, 21, over ? Style::kAccentDeep : 0xFF3A6494);
    Style::gloss(s, RectF(5, 3, 38, 22), 11, 20, 0x40FFFFFF);
    Glyphs::draw(s, Glyph::Person, 24, 19, 22, glyphColour(look));
    Style::caption(s, "登录", RectF(0, 30, 48, 13), Style::font(10, true), glyphColour(look));
    return s;
}

Surface BarPictures::smallButton(Glyph glyph, ButtonLook look, bool lit)
{
    Surface s(20, 18);
    if (look != ButtonLook::Normal)
        Style::hoverPlate(s, RectF(0, 0, 20, 18), 4);
    // lit replaces the look's colour but not the hover plate, so a lit button under the pointer
    // keeps both its plate and its accent glyph.
    Glyphs::draw(s, glyph, 10, 9, 14, lit ? Style::kAccent : glyphColour(look));
    return s;
}

Surface BarPictures::disc()
{
    Surface s(60, 60);
    Shapes::circle(s, 30, 30, 27, 0xFF141C28);
    // Six grooves at radii 12, 14.5, 17, 19.5, 22 and 24.5, all inside the rim ring at 27.
    for (double r = 12; r < 26; r += 2.5)
        Shapes::ring(s, 30, 30, r, 0.8, 0x26FFFFFF);
    // The light catches the grooves on one side.
    Shapes::roundRect(s, 3, 3, 54, 54, 27, Shapes::radial(0x30FFFFFF, 0x00FFFFFF, 18, 16, 26));
    // The hub is drawn after the grooves and highlight, and its radius of 9 stays inside the
    // innermost groove at 12.
    Shapes::circle(s, 30, 30, 9, Style::kAccentDeep);
    Shapes::ring(s, 30, 30, 9, 1, 0x80FFFFFF);
    Glyphs::draw(s, Glyph::Note, 30, 30, 12, 0xFFFFFFFF);
    Shapes::ring(s, 30, 30, 27, 1.2, 0x70A8D0FF);
    return s;
}

} // namespace assetgen
