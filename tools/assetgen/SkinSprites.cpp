/*
 * Paints the skin's sheets at fixed coordinates. frame() gathers the gloss, status bar, grip,
 * border lines, tab backgrounds and the caption buttons into one sheet with alpha. buttons()
 * starts from solid magenta and draws the push frames straight onto it. The check and radio marks
 * are drawn on a separate transparent surface and copied over with hard edges. banner() layers
 * circles over a vertical gradient. Shapes are clipped to the surface, so parts drawn past an edge
 * simply vanish.
 */
#include "tools/assetgen/SkinSprites.h"

#include "tools/assetgen/Shapes.h"

namespace assetgen {

namespace {

constexpr Argb kGlyph = 0xFFFFFFFF;
constexpr Argb kMagenta = 0xFFFF00FF;

// One caption button glyph centred in the cell at (x, y), 19 high.
void captionGlyph(Surface& s, int id, double x, double width, double y)
{
    // cy is the middle of the 19-high cell. Glyphs are placed by offsets from (cx, cy).
    const double cx = x + width / 2, cy = y + 9.5;
    // Ids run 1 to 7 from captionRows; 6 has no case and falls to the default.
    switch (id) {
    case 1: // close
        Shapes::segment(s, cx - 4, cy - 4, cx + 4, cy + 4, 1.6, kGlyph);
        Shapes::segment(s, cx + 4, cy - 4, cx - 4, cy + 4, 1.6, kGlyph);
        break;
    case 2: // restore: two overlapping windows
        // Two 7 x 6 outlines offset by 3 in x and y, so they overlap in one corner.
        Shapes::roundRectOutline(s, cx - 2, cy - 5, 7, 6, 0.5, 1.2, kGlyph);
        Shapes::roundRectOutline(s, cx - 5, cy - 2, 7, 6, 0.5, 1.2, kGlyph);
        break;
    case 3: // maximise
        Shapes::roundRectOutline(s, cx - 4.5, cy - 4.5, 9, 8, 0.5, 1.2, kGlyph);
        // A thicker line over the outline's top edge makes the window's title bar.
        Shapes::segment(s, cx - 4.5, cy - 3.5, cx + 4.5, cy - 3.5, 1.6, kGlyph);
        break;
    case 4: // minimise
        Shapes::segment(s, cx - 4.5, cy + 3, cx + 4.5, cy + 3, 1.8, kGlyph);
        break;
    case 5: // main menu: three bars
        // Bars at cy - 3.5, cy and cy + 3.5.
        for (int bar = -1; bar <= 1; ++bar)
            Shapes::segment(s, cx - 4.5, cy + 3.5 * bar, cx + 4.5, cy + 3.5 * bar, 1.4, kGlyph);
        break;
    case 7: // help: a ring with a dot
        Shapes::ring(s, cx, cy - 1.5, 3.2, 1.3, kGlyph);
        Shapes::circle(s, cx, cy + 4.5, 1.1, kGlyph);
        break;
    default: // the spare cell stays empty
        break;
    }
}

void captionRows(Surface& s)
{
    // Indexed by id - 1, from right to left. The close cell at 162 is 40 wide and ends at 202.
    // Each 27-wide cell ends where the next begins, for example 135 + 27 = 162.
    constexpr int kX[] = { 162, 135, 108, 81, 54, 27, 0 };
    for (int id = 1; id <= 7; ++id) {
        const double x = kX[id - 1], width = id == 1 ? 40 : 27;
        for (int row = 0; row < 3; ++row) {
            // Rows start at 145, 165 and 185. Each is 19 high with a 1-pixel gap, and the last
            // ends at 204.
            const double y = 145 + 20 * row;
            // Row 0 has no plate; rows 1 and 2 get a light and a dark plate, reddish for the close
            // cell.
            if (row == 1)
                Shapes::roundRect(s, x + 0.5, y, width - 1, 19, 3, Shapes::solid(id == 1 ? 0xE0D84A3C : 0x48FFFFFF));
            if (row == 2)
                Shapes::roundRect(s, x + 0.5, y, width - 1, 19, 3, Shapes::solid(id == 1 ? 0xF0A02A20 : 0x50000000));
            // In row 2 the glyph drops one pixel.
            captionGlyph(s, id, x, width, y + (row == 2 ? 1 : 0));
        }
    }
}

void pushFrame(Surface& s, double x, Argb top, Argb bottom, Argb edge)
{
    // The square opaque fill covers the magenta first, so the rounded corners below blend into
    // light grey rather than into magenta.
    Shapes::roundRect(s, x, 0, 40, 23, 0, Shapes::solid(0xFFF0F0F0));
    Shapes::roundRect(s, x + 0.5, 0.5, 39, 22, 3, Shapes::vertical(top, bottom, 0, 23));
    Shapes::roundRectOutline(s, x + 0.5, 0.5, 39, 22, 3, 1, edge);
}

void checkFrame(Surface& s, double x, double y, bool radio, bool checked, int look)
{
    // Indexed by look 0 to 3, the same order as the four push frames. Look 3 also greys the mark.
    const Argb edges[] = { 0xFF707880, 0xFF3C82D2, 0xFF2A5E9C, 0xFFB4B8BC };
    const Argb fills[] = { 0xFFFFFFFF, 0xFFEAF3FC, 0xFFCCE0F4, 0xFFF0F0F0 };
    const Argb mark = look == 3 ? 0xFFA0A4A8 : 0xFF1E4682;
    if (radio) {
        // The inner circle is one pixel smaller and covers the edge circle except for a 1-pixel
        // ring.
        Shapes::circle(s, x + 7.5, y + 7.5, 6.5, edges[look]);
        Shapes::circle(s, x + 7.5, y + 7.5, 5.5, fills[look]);
        if (checked)
            Shapes::circle(s, x + 7.5, y + 7.5, 2.8, mark);
        return;
    }
    // The 11 x 11 fill inset by one leaves a 1-pixel border of the 13 x 13 edge colour. The tick
    // is two segments meeting at (x + 6.5, y + 10).
    Shapes::roundRect(s, x + 1, y + 1, 13, 13, 1, Shapes::solid(edges[look]));
    Shapes::roundRect(s, x + 2, y + 2, 11, 11, 0, Shapes::solid(fills[look]));
    if (checked) {
        Shapes::segment(s, x + 4, y + 7.5, x + 6.5, y + 10, 1.8, mark);
        Shapes::segment(s, x + 6.5, y + 10, x + 11, y + 4.5, 1.8, mark);
    }
}

} // namespace

Surface SkinSprites::frame()
{
    Surface s(205, 260);
    // Top gloss: a light sheen fading out downwards.
    Shapes::roundRect(s, 0, 0, 150, 90, 0, Shapes::vertical(0x46FFFFFF, 0x00FFFFFF, 0, 90));
    // Status bar and size grip.
    Shapes::roundRect(s, 180, 0, 20, 26, 0, Shapes::vertical(0x30FFFFFF, 0x10000000, 0, 26));
    // Width 1 centred on y = 0.5 fills exactly the top pixel row of the status bar.
    Shapes::segment(s, 180, 0.5, 200, 0.5, 1, 0x50FFFFFF);
    // A triangle of six dots (1 + 2 + 3), starting at (187.5, 33.5) and stepping 3.5 left and up
    // along each diagonal.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j <= i; ++j)
            Shapes::circle(s, 180 + 7.5 - 3.5 * j, 26 + 7.5 - 3.5 * (i - j), 1.1, 0xD0FFFFFF);
    // Border block: a dark outer line and a light inner line, the same all the way round.
    Shapes::roundRectOutline(s, 0.5, 90.5, 59, 51, 0, 1, 0xB4102030);
    // Both lines are 1 wide at half-pixel offsets, so each fills one pixel ring, the inner one a
    // pixel inside the outer.
    Shapes::roundRectOutline(s, 1.5, 91.5, 57, 49, 0, 1, 0x46FFFFFF);
    // Tab tile backgrounds: hover, then pressed or selected.
    Shapes::roundRect(s, 60.5, 90.5, 59, 51, 4, Shapes::vertical(0x40FFFFFF, 0x18FFFFFF, 90, 142));
    Shapes::roundRectOutline(s, 60.5, 90.5, 59, 51, 4, 1, 0x60FFFFFF);
    Shapes::roundRect(s, 120.5, 90.5, 59, 51, 4, Shapes::vertical(0x70FFFFFF, 0x38FFFFFF, 90, 142));
    Shapes::roundRectOutline(s, 120.5, 90.5, 59, 51, 4, 1, 0xA0FFFFFF);
    captionRows(s);
    return s;
}

Surface SkinSprites::buttons()
{
    Surface s(160, 55);
    s.clear(kMagenta);
    pushFrame(s, 0, 0xFFFDFDFD, 0xFFE2E6EA, 0xFF8C96A0);
    pushFrame(s, 40, 0xFFF2F8FE, 0xFFCFE4F8, 0xFF3C82D2);
    pushFrame(s, 80, 0xFFC4DCF4, 0xFFE0EDFA, 0xFF2A5E9C);
    pushFrame(s, 120, 0xFFF4F4F4, 0xFFF4F4F4, 0xFFBFC4C8);
    // The check and radio frames are cut out by their magenta, so their edges must not blend into
    // it: they are drawn apart and put down with hard edges.
    Surface marks(160, 55);
    for (int checked = 0; checked < 2; ++checked)
        for (int look = 0; look < 4; ++look) {
            // Unchecked frames go at x 0, 15, 30 and 45, checked ones at 60 to 105. Boxes are on y
            // 25 and radios on y 40.
            const double x = 60.0 * checked + 15.0 * look;
            checkFrame(marks, x, 25, false, checked == 1, look);
            checkFrame(marks, x, 40, true, checked == 1, look);
        }
    // A pixel of the marks is copied as fully opaque only when its alpha is at least 0x80. Weaker
    // edge pixels are dropped and the magenta stays.
    for (int y = 25; y < 55; ++y)
        for (int x = 0; x < 120; ++x)
            if (const Argb mark = marks.pixel(x, y); (mark >> 24) >= 0x80)
                s.setPixel(x, y, mark | 0xFF000000);
    return s;
}

Surface SkinSprites::banner()
{
    Surface s(480, 90);
    Shapes::roundRect(s, 0, 0, 480, 90, 0, Shapes::vertical(0xFF2E6CB4, 0xFF86B8E4, 0, 90));
    Shapes::circle(s, 400, 26, 14, 0xFFFFF2B0);
    // Hill centres lie below the banner. With radius 95 at y 150, only the cap from y 55 down
    // shows.
    for (const double cx : { 120.0, 300.0 })
        Shapes::circle(s, cx, 150, 95, 0xFF4E8C5A);
    Shapes::circle(s, 220, 170, 100, 0xFF3C7448);
    // Three overlapping translucent circles make a cloud.
    Shapes::circle(s, 90, 30, 10, 0xD0FFFFFF);
    Shapes::circle(s, 104, 26, 13, 0xD0FFFFFF);
    Shapes::circle(s, 120, 31, 9, 0xD0FFFFFF);
    return s;
}

} // namespace assetgen
