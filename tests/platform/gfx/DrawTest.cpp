/*
 * Checks the software drawing layer: Surface holds ARGB pixels and Painter draws shapes, pictures
 * and text onto one surface. Painter keeps an origin and a clip, and PainterStateSaver restores
 * both when it goes out of scope. The tests pin exact pixel coverage, since a rectangle or line
 * includes its start pixel but not its far edge. They also separate replacing fills, which write
 * alpha as given, from blending fills, which keep what is below. Text is measured and drawn with
 * fixed cell widths for the Song face and must stay inside its box. Degenerate sizes must draw
 * nothing and must not fail.
 */
#include "platform/gfx/Image.h"
#include "platform/gfx/Painter.h"

#include <gtest/gtest.h>

using namespace platform::gfx;

namespace {

constexpr Argb kRed = 0xFFFF0000;
constexpr Argb kBlue = 0xFF0000FF;
constexpr Argb kWhite = 0xFFFFFFFF;

// A w x h picture, red on the left half and blue on the right.
Image halves(int w, int h)
{
    Surface surface(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            surface.setPixel(x, y, x < w / 2 ? kRed : kBlue);
    // Each column left of w/2 is red and the rest blue; for w = 4 that gives columns 0–1 red and
    // 2–3 blue.
    return Image::fromSurface(std::move(surface));
}

// Counts every pixel that is not fully zero, so even ink with zero alpha but a colour still
// counts.
int inkedPixels(const Surface& s)
{
    int count = 0;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            count += s.pixel(x, y) != 0;
    return count;
}

} // namespace

TEST(GfxDraw, ZeroAndNegativeSizesAreHarmless)
{
    // Each pair has a zero or negative side, so the surface is empty and every call on it must do
    // nothing.
    for (auto [w, h] : { std::pair { 0, 0 }, { 0, 5 }, { -3, 4 }, { 4, -1 } }) {
        Surface surface(w, h);
        EXPECT_TRUE(surface.isEmpty());
        EXPECT_EQ(surface.width(), 0);
        // Reading outside the surface returns 0 rather than failing.
        EXPECT_EQ(surface.pixel(0, 0), 0u);
        surface.setPixel(0, 0, kRed);
        surface.clear(kRed);
        EXPECT_TRUE(surface.clone().isEmpty());
        Painter painter(surface);
        painter.fillRect(RectF(0, 0, 10, 10), kRed);
        painter.drawText("字", RectF(0, 0, 10, 10), Font {}, kRed);
        painter.drawImage(halves(4, 4), RectF(0, 0, 4, 4));
    }
    Surface surface(8, 8);
    Painter painter(surface);
    // From here on each call has a zero or negative size, or an empty image, on a real 8x8
    // surface.
    painter.fillRect(RectF(2, 2, -4, 3), kRed);
    painter.fillRectReplacing(Rect { 1, 1, 0, 5 }, kRed);
    painter.drawImage(halves(4, 4), RectF(0, 0, 0, 0));
    painter.drawImage(Image {}, RectF(0, 0, 8, 8));
    painter.drawImage(halves(4, 4), RectF(-10, -10, 0, 4), RectF(0, 0, 8, 8));
    painter.drawNineSlice(halves(4, 4), Rect { 0, 0, 0, 8 }, Insets { 1, 1, 1, 1 });
    painter.drawText("text", RectF(0, 0, 0, 0), Font {}, kRed);
    // A negative-size clip leaves no drawable area, so even the full-surface fill that follows
    // must leave no ink.
    painter.clip(Rect { 0, 0, -5, -5 });
    painter.fillRect(RectF(0, 0, 8, 8), kRed);
    EXPECT_EQ(inkedPixels(surface), 0);
}

TEST(GfxDraw, RectanglesPensAndLinesLandOnExactPixels)
{
    Surface surface(10, 10);
    Painter painter(surface);
    painter.drawRect(RectF(1, 1, 4, 3), kRed); // covers x 1..5, y 1..4 inclusive
    EXPECT_EQ(surface.pixel(1, 1), kRed);
    EXPECT_EQ(surface.pixel(5, 4), kRed);
    EXPECT_EQ(surface.pixel(3, 2), 0u);
    EXPECT_EQ(surface.pixel(6, 4), 0u);

    surface.clear();
    painter.frameRect(Rect { 0, 0, 4, 4 }, kBlue); // inside: x 0..3
    EXPECT_EQ(surface.pixel(3, 3), kBlue);
    EXPECT_EQ(surface.pixel(4, 3), 0u);
    // frameRect draws only a one-pixel border inside the rectangle, so interior pixel (1,1) stays
    // empty.
    EXPECT_EQ(surface.pixel(1, 1), 0u);

    surface.clear();
    painter.drawLine(PointF { 2, 1 }, PointF { 2, 7 }, kRed);
    EXPECT_EQ(surface.pixel(2, 1), kRed);
    EXPECT_EQ(surface.pixel(2, 6), kRed);
    EXPECT_EQ(surface.pixel(2, 7), 0u);
    // The line from y = 1 to y = 7 inks y 1 to 6, exactly 6 pixels, because the end point is
    // excluded.
    EXPECT_EQ(inkedPixels(surface), 6);
}

TEST(GfxDraw, ReplacingFillSetsAlphaWhileBlendingKeepsWhatIsBelow)
{
    Surface surface(4, 1);
    surface.clear(kWhite);
    Painter painter(surface);
    painter.fillRectReplacing(Rect { 0, 0, 2, 1 }, 0x00000000);
    // A fill with alpha 0 blends to no change, so the white beneath stays.
    painter.fillRect(RectF(2, 0, 2, 1), 0x00FF0000);
    // The replacing fill writes transparent black outright, so the pixel becomes 0.
    EXPECT_EQ(surface.pixel(0, 0), 0u);
    EXPECT_EQ(surface.pixel(2, 0), kWhite);
}

TEST(GfxDraw, PicturesStretchCropAndSlice)
{
    Surface surface(20, 10);
    Painter painter(surface);
    painter.drawImage(halves(4, 2), RectF(0, 0, 20, 10));
    EXPECT_EQ(surface.pixel(0, 0), kRed);
    // Stretching 4x2 to 20x10 must not fade the corner pixels by sampling transparent space
    // outside the picture.
    EXPECT_EQ(surface.pixel(19, 9), kBlue) << "edges stay opaque when stretched";

    surface.clear();
    // The source rect covers columns 2–5 of the 8-wide halves, which are red for 2–3 and blue for
    // 4–5. Placed at (5,5), that lands red on x 5–6 and blue on x 7–8, on rows 5–6 only.
    painter.drawImagePart(halves(8, 8), PointF { 5, 5 }, RectF(2, 0, 4, 2));
    EXPECT_EQ(surface.pixel(5, 5), kRed);
    EXPECT_EQ(surface.pixel(8, 6), kBlue);
    EXPECT_EQ(surface.pixel(9, 5), 0u);
    EXPECT_EQ(surface.pixel(5, 7), 0u);

    surface.clear();
    painter.drawNineSlice(halves(6, 6), Rect { 0, 0, 20, 10 }, Insets { 2, 2, 2, 2 });
    EXPECT_EQ(surface.pixel(0, 0), kRed);
    EXPECT_EQ(surface.pixel(19, 9), kBlue);
    // Every one of the 20x10 = 200 target pixels is inked, so the corners, edges and stretched
    // centre leave no gaps.
    EXPECT_EQ(inkedPixels(surface), 200);
}

TEST(GfxDraw, ColourKeyLeavesThoseTransparentAndCopyReplaces)
{
    Surface surface(8, 4);
    surface.clear(kWhite);
    Painter painter(surface);
    // Pixels equal to the key colour are skipped, so the red left half (x 0–3) leaves the white
    // beneath showing.
    painter.drawColourKeyed(halves(8, 4), Point { 0, 0 }, kRed);
    EXPECT_EQ(surface.pixel(1, 1), kWhite);
    EXPECT_EQ(surface.pixel(6, 1), kBlue);

    Surface transparent(2, 2);
    // copySurface replaces rather than blends, so the transparent 2x2 source clears (6..7, 2..3)
    // to 0, while x = 5 keeps its blue.
    painter.copySurface(transparent, Rect { 0, 0, 2, 2 }, Point { 6, 2 });
    EXPECT_EQ(surface.pixel(6, 2), 0u);
    EXPECT_EQ(surface.pixel(5, 2), kBlue);
}

TEST(GfxDraw, StateStackRestoresOriginAndClip)
{
    Surface surface(10, 10);
    Painter painter(surface);
    {
        PainterStateSaver saver(painter);
        painter.translate(5, 5);
        painter.clip(Rect { 0, 0, 2, 2 });
        painter.fillRect(RectF(0, 0, 5, 5), kRed);
    }
    // The clip is taken after the translate, so it covers (5..6, 5..6): 4 pixels, whatever the
    // size of the fill.
    EXPECT_EQ(inkedPixels(surface), 4);
    EXPECT_EQ(surface.pixel(5, 5), kRed);
    painter.fillRect(RectF(0, 0, 1, 1), kBlue);
    // Once the saver is gone the origin is back at 0,0, so this fill lands at the surface corner.
    EXPECT_EQ(surface.pixel(0, 0), kBlue);
}

TEST(GfxDraw, GradientRunsFromEdgeToEdge)
{
    Surface surface(100, 4);
    Painter painter(surface);
    painter.fillGradient(RectF(0, 0, 100, 4), 0xFF000000, kWhite, GradientDirection::Horizontal);
    EXPECT_LT(surface.pixel(0, 0) & 0xFF, 8u);
    EXPECT_GT(surface.pixel(99, 3) & 0xFF, 247u);
    // The channel ramps from 0 to 255 across 100 columns, so column 50 sits near 128.
    EXPECT_NEAR(double(surface.pixel(50, 1) & 0xFF), 128.0, 4.0);
}

TEST(GfxText, ChineseFaceResolvesToACjkFontAndStaysInItsBox)
{
    const Font song { "宋体", 12 };
    const Point size = Painter::measureText("中文", song);
    // Two full-width characters at size 12 measure about 24 pixels; the range allows for font
    // differences.
    EXPECT_GE(size.x, 22);
    EXPECT_LE(size.x, 26);
    EXPECT_EQ(Painter::measureText("", song).x, 0);

    Surface surface(60, 20);
    Painter painter(surface);
    painter.drawText("中文中文中文中文中文", RectF(10, 4, 30, 12), song, 0xFF000000);
    EXPECT_GT(inkedPixels(surface), 20);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 60; ++x) {
            // The box spans x 10 to 39 and y 4 to 15, so any ink outside those bounds means the
            // text escaped its box.
            if (x < 10 || x >= 40 || y < 4 || y >= 16) {
                ASSERT_EQ(surface.pixel(x, y), 0u) << "ink outside the box at " << x << "," << y;
            }
        }
    }
}

TEST(GfxText, AlignmentAndGlow)
{
    const Font font { "宋体", 12 };
    auto leftmostInk = [](const Surface& s) {
        for (int x = 0; x < s.width(); ++x)
            for (int y = 0; y < s.height(); ++y)
                if (s.pixel(x, y) != 0)
                    return x;
        return -1;
    };
    Surface near(100, 20), far(100, 20), glow(100, 20), plain(100, 20);
    Painter(near).drawText("ab", RectF(0, 0, 100, 20), font, 0xFF000000, HorizontalAlign::Near);
    Painter(far).drawText("ab", RectF(0, 0, 100, 20), font, 0xFF000000, HorizontalAlign::Far);
    EXPECT_LT(leftmostInk(near), 5);
    // With far alignment in a 100-pixel box, the short text starts past x = 80.
    EXPECT_GT(leftmostInk(far), 80);

    Painter(plain).drawText("ab", RectF(10, 0, 80, 20), font, 0xFF000000);
    Painter(glow).drawGlowText("ab", RectF(10, 0, 80, 20), font, 0xFF000000, kWhite, 2);
    // The glow adds a halo around the same glyphs, so it must ink more pixels than plain text
    // does.
    EXPECT_GT(inkedPixels(glow), inkedPixels(plain));
}

TEST(GfxText, InvalidUtf8IsDrawnNotRefused)
{
    Surface surface(40, 20);
    Painter(surface).drawText(std::string_view("\xff\xfe", 2), RectF(0, 0, 40, 20), Font {}, 0xFF000000);
    // The two invalid UTF-8 bytes still produce ink; presumably replacement glyphs are drawn.
    EXPECT_GT(inkedPixels(surface), 0);
}

TEST(GfxText, SongFaceKeepsTheClassicCellWidths)
{
    const Font song { "宋体", 12 };
    const struct {
        const char* text;
        int width;
    } cases[] = {
        { "中文", 24 },
        { "ab", 12 },
        { "  ", 12 },
        { "   正在检查更新   ", 36 + 72 },
        { "版本 1.0", 24 + 6 + 18 },
    };
    // Full-width characters are 12 pixels wide and half-width ones (letters, digits, spaces) are
    // 6. For example, "版本 1.0" is 2×12 + 6 + 3×6 = 48.
    for (const auto& c : cases)
        EXPECT_EQ(Painter::measureText(c.text, song).x, c.width) << c.text;
}

TEST(GfxText, TextPaddedWithSpacesSitsInTheMiddle)
{
    // Notices centre their text by padding it with spaces to the width of their box (5 + 2 + 5
    // half-width cells in 84 pixels) and drawing it from the left edge.
    const Font song { "宋体", 12 };
    Surface surface(84, 20);
    Painter(surface).drawText("     提示     ", RectF(0, 0, 84, 20), song, 0xFF000000);
    int left = surface.width();
    int right = -1;
    for (int y = 0; y < surface.height(); ++y) {
        for (int x = 0; x < surface.width(); ++x) {
            if (surface.pixel(x, y) != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    ASSERT_GE(right, 0);
    // The midpoint of the inked columns must lie within 1.5 pixels of 42, which is half of the
    // 84-pixel box.
    EXPECT_NEAR((left + right + 1) / 2.0, 42.0, 1.5) << "ink from " << left << " to " << right;
}
