#include "platform/gfx/Image.h"
#include "platform/gfx/ImageEncoder.h"
#include "platform/gfx/ImageTable.h"

#include <gtest/gtest.h>

#include <string>

using namespace platform::gfx;

namespace {

const std::string kAssets = std::string(NIMDESK_SOURCE_DIR) + "/assets/";

base::ByteSet bytesOf(std::string_view text) { return base::ByteSet(text.begin(), text.end()); }

base::ByteSet smallPng()
{
    Surface surface(3, 2);
    surface.setPixel(0, 0, 0xFFFF0000);
    surface.setPixel(2, 1, 0x800000FF);
    return surface.encodePng();
}

} // namespace

TEST(GfxDecode, BadBytesGiveANullImageQuietly)
{
    base::ByteSet truncated = smallPng();
    truncated.resize(truncated.size() / 2);
    base::ByteSet gifHeaderOnly = bytesOf("GIF89a\x10\x00\x10\x00");
    base::ByteSet bmpHeaderOnly = bytesOf("BM\x36\x00\x00\x00");
    const base::ByteSet cases[] = { {}, bytesOf("not a picture at all"), truncated, gifHeaderOnly, bmpHeaderOnly,
        base::ByteSet(4096, 0xFF) };
    for (const auto& bytes : cases) {
        Image image = Image::decode(bytes);
        EXPECT_TRUE(image.isNull()) << bytes.size();
        EXPECT_EQ(image.width(), 0);
        EXPECT_EQ(image.frameCount(), 0);
        EXPECT_TRUE(image.frame(0).isEmpty());
    }
    EXPECT_TRUE(Image::load("/nonexistent/picture.png").isNull());
    EXPECT_TRUE(Image::load(NIMDESK_SOURCE_DIR).isNull()) << "a directory is not a picture";
}

TEST(GfxDecode, PngKeepsStraightAlpha)
{
    Image image = Image::decode(smallPng());
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), 3);
    EXPECT_EQ(image.height(), 2);
    EXPECT_EQ(image.frameCount(), 1);
    EXPECT_EQ(image.frame().pixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(image.frame().pixel(1, 0), 0u);
    EXPECT_EQ(image.frame().pixel(2, 1), 0x800000FFu);
}

TEST(GfxDecode, GifAnimationGivesEveryFrameWithDelays)
{
    Image loading = Image::load(kAssets + "loading.gif");
    ASSERT_FALSE(loading.isNull());
    EXPECT_EQ(loading.frameCount(), 8);
    for (int i = 0; i < loading.frameCount(); ++i)
        EXPECT_EQ(loading.frameDelayMs(i), 100) << i;
    // The frames differ: the spinner turns.
    EXPECT_NE(loading.frame(0).encodePng(), loading.frame(1).encodePng());
    EXPECT_EQ(loading.frameDelayMs(99), 0);
}

TEST(GfxDecode, IconGivesItsLargestEntry)
{
    Image icon = Image::load(kAssets + "nimdesk.ico");
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.width(), 48);
    EXPECT_EQ(icon.height(), 48);
}

TEST(GfxImageTable, HandlesAreNeverReused)
{
    EXPECT_EQ(ImageTable::add(Image {}), 0);
    EXPECT_TRUE(ImageTable::find(0).isNull());
    const ImageHandle first = ImageTable::add(Image::decode(smallPng()));
    ASSERT_NE(first, 0);
    EXPECT_EQ(ImageTable::find(first).width(), 3);
    EXPECT_TRUE(ImageTable::remove(first));
    EXPECT_FALSE(ImageTable::remove(first));
    EXPECT_TRUE(ImageTable::find(first).isNull());
    const ImageHandle second = ImageTable::add(Image::decode(smallPng()));
    EXPECT_NE(second, first);
    ImageTable::remove(second);
}
