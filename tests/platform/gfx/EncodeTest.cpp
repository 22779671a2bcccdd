/*
 * Round-trips a small 16x12 test surface through the PNG, BMP and JPEG encoders and decodes the
 * results back. PNG and BMP must match exactly at the sample points, and JPEG within a per-channel
 * tolerance. The tests also pin BMP's padded, bottom-up row layout, the clamping of JPEG quality,
 * and that empty surfaces give no bytes.
 */
#include "platform/gfx/Image.h"
#include "platform/gfx/Geometry.h"
#include "platform/gfx/ImageEncoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using namespace platform::gfx;

namespace {

// Four opaque quadrants, so a lossy encoder's error stays small and measurable.
Surface quadrants()
{
    Surface surface(16, 12);
    const Argb colours[] = { 0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF };
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x)
            surface.setPixel(x, y, colours[(y / 6) * 2 + x / 8]);
    return surface;
}

// Returns the largest absolute difference over all four bytes, alpha included.
int channelDistance(Argb a, Argb b)
{
    int worst = 0;
    for (int shift = 0; shift < 32; shift += 8)
        worst = std::max(worst, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return worst;
}

} // namespace

TEST(GfxEncode, EveryEncodingRoundTrips)
{
    const Surface original = quadrants();
    struct Case {
        const char* name;
        base::ByteSet bytes;
        int tolerance;
    };
    const Case cases[] = {
        { "png", ImageEncoder::png(original), 0 },
        { "bmp", ImageEncoder::bmp(original), 0 },
        { "jpeg q95", ImageEncoder::jpeg(original, 95), 40 },
    };
    for (const Case& c : cases) {
        Image decoded = Image::decode(c.bytes);
        ASSERT_FALSE(decoded.isNull()) << c.name;
        ASSERT_EQ(decoded.width(), 16) << c.name;
        ASSERT_EQ(decoded.height(), 12) << c.name;
        // Sample away from the quadrant edges, where JPEG blurs by design.
        for (Point p : { Point { 2, 2 }, Point { 13, 2 }, Point { 2, 9 }, Point { 13, 9 } })
            EXPECT_LE(channelDistance(decoded.frame().pixel(p.x, p.y), original.pixel(p.x, p.y)), c.tolerance)
                << c.name << " at " << p.x << "," << p.y;
    }
}

TEST(GfxEncode, BmpRowsArePaddedAndBottomUp)
{
    Surface surface(3, 2); // 9 bytes a row, padded to 12
    surface.clear(0xFF102030);
    surface.setPixel(0, 1, 0xFFAABBCC);
    const base::ByteSet bmp = ImageEncoder::bmp(surface);
    // The size is a 54-byte header plus 2 rows of 12 bytes each.
    ASSERT_EQ(bmp.size(), 54u + 24u);
    EXPECT_EQ(bmp[0], 'B');
    // The bottom row comes first, so its first pixel (B, G, R) opens the pixel data.
    EXPECT_EQ(bmp[54], 0xCC);
    EXPECT_EQ(bmp[55], 0xBB);
    EXPECT_EQ(bmp[56], 0xAA);
}

TEST(GfxEncode, JpegQualityIsClampedAndSmallerWhenLower)
{
    const Surface original = quadrants();
    // Out-of-range qualities are clamped. -20 acts as the lowest quality and 500 gives output
    // identical to quality 100, which also shows the encoder is deterministic.
    const auto low = ImageEncoder::jpeg(original, -20);
    const auto high = ImageEncoder::jpeg(original, 500);
    ASSERT_FALSE(low.empty());
    ASSERT_FALSE(high.empty());
    EXPECT_LT(low.size(), high.size());
    EXPECT_EQ(high, ImageEncoder::jpeg(original, 100));
}

TEST(GfxEncode, EmptySurfacesEncodeToNothing)
{
    const Surface empty;
    EXPECT_TRUE(ImageEncoder::png(empty).empty());
    EXPECT_TRUE(ImageEncoder::bmp(empty).empty());
    EXPECT_TRUE(ImageEncoder::jpeg(empty, 75).empty());
    // Saving an empty surface reports failure, and the test relies on that returning false rather
    // than on the file's absence.
    EXPECT_FALSE(empty.savePng("/tmp/never-written.png"));
}
