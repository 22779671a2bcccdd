/*
 * Exercises decoding of picture bytes into Image objects and the process-wide ImageTable that
 * hands out numeric handles for them. The decode tests build a tiny PNG in memory with smallPng
 * and also load assets from the source tree, covering bad input, signature sniffing, straight
 * alpha, GIF frames with delays and icon size choice. The table tests check that handle 0 stands
 * for "no picture", that handles are not handed out again after removal, and that deferred
 * pictures run their decoder lazily. A deferred picture is decoded once even under concurrent
 * look-ups, and again after its pixels are released.
 */
#include "platform/gfx/Image.h"
#include "platform/gfx/ImageEncoder.h"
#include "platform/gfx/ImageTable.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

using namespace platform::gfx;

namespace {

// NIMDESK_SOURCE_DIR comes from the build, so assets are read from the source tree rather than the
// working directory.
const std::string kAssets = std::string(NIMDESK_SOURCE_DIR) + "/assets/";

base::ByteSet bytesOf(std::string_view text) { return base::ByteSet(text.begin(), text.end()); }

// The pixels are chosen so a decoder must keep both colour and partial alpha: one opaque pixel,
// one half-transparent pixel, and the rest left at zero.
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
    // Cutting the encoded PNG in half keeps a valid signature but loses the data, so decoding has
    // to fail partway through rather than at the first byte.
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
        // Even on a null image, asking for frame 0 returns an empty surface rather than failing.
        EXPECT_TRUE(image.frame(0).isEmpty());
    }
    EXPECT_TRUE(Image::load("/nonexistent/picture.png").isNull());
    // A path that opens but is a directory must give a null image, just as a missing path does.
    EXPECT_TRUE(Image::load(NIMDESK_SOURCE_DIR).isNull()) << "a directory is not a picture";
}

// Telling a picture file from anything else by its first bytes, without decoding it.
TEST(GfxDecode, PictureSignaturesAreToldByTheFirstBytes)
{
    const struct {
        base::ByteSet bytes;
        bool picture;
    } cases[] = {
        { smallPng(), true },
        { bytesOf("GIF89a\x10\x00"), true },
        { bytesOf("GIF87a"), true },
        { bytesOf("BM\x36\x00"), true },
        { base::ByteSet { 0, 0, 1, 0, 1, 0 }, true },
        { base::ByteSet { 0xFF, 0xD8, 0xFF, 0xE0 }, true },
        { {}, false },
        { bytesOf("\x89PNG broken"), false },
        { bytesOf("GIF8"), false },
        { bytesOf("<html>"), false },
        { base::ByteSet { 0, 0, 2, 0 }, false }, // a cursor file, not an icon
    };
    // The bytes are streamed as text so that a failing case identifies itself in the test output.
    for (const auto& c : cases)
        EXPECT_EQ(Image::hasPictureSignature(c.bytes), c.picture) << std::string(c.bytes.begin(), c.bytes.end());
}

TEST(GfxDecode, PngKeepsStraightAlpha)
{
    Image image = Image::decode(smallPng());
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), 3);
    EXPECT_EQ(image.height(), 2);
    EXPECT_EQ(image.frameCount(), 1);
    EXPECT_EQ(image.frame().pixel(0, 0), 0xFFFF0000u);
    // Pixel (1,0) was never set on the source surface, so it must come back as fully transparent
    // zero.
    EXPECT_EQ(image.frame().pixel(1, 0), 0u);
    // 0x800000FF survives unchanged, which shows that the colour channels are not premultiplied by
    // the half alpha.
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
    // Asking for the delay of a frame index past the end gives 0 instead of failing.
    EXPECT_EQ(loading.frameDelayMs(99), 0);
}

TEST(GfxDecode, IconGivesItsLargestEntry)
{
    Image icon = Image::load(kAssets + "nimdesk.ico");
    ASSERT_FALSE(icon.isNull());
    // The icon holds several sizes, and decoding it as a plain image yields the 48-pixel one.
    EXPECT_EQ(icon.width(), 48);
    EXPECT_EQ(icon.height(), 48);
}

TEST(GfxImageTable, HandlesAreNeverReused)
{
    // A null image is not stored: add returns handle 0, and looking up 0 gives a null image.
    EXPECT_EQ(ImageTable::add(Image {}), 0);
    EXPECT_TRUE(ImageTable::find(0).isNull());
    const ImageHandle first = ImageTable::add(Image::decode(smallPng()));
    ASSERT_NE(first, 0);
    EXPECT_EQ(ImageTable::find(first).width(), 3);
    ImageTable::releaseDecoded(first);
    // releaseDecoded only frees pixels that can be rebuilt, so an image that was added already
    // decoded stays intact.
    EXPECT_EQ(ImageTable::find(first).width(), 3) << "a picture kept as given could not be made again";
    EXPECT_TRUE(ImageTable::remove(first));
    // A second remove of the same handle reports false, which makes removal idempotent.
    EXPECT_FALSE(ImageTable::remove(first));
    EXPECT_TRUE(ImageTable::find(first).isNull());
    const ImageHandle second = ImageTable::add(Image::decode(smallPng()));
    // After the first handle was removed, the next add still gets a new number.
    EXPECT_NE(second, first);
    ImageTable::remove(second);
}

// A deferred picture is decoded on its first look-up only, once however many threads look at the
// same time, and again only after its pixels were let go; one released before anyone looked is
// never decoded.
TEST(GfxImageTable, DeferredPicturesDecodeOnceOnFirstLookUp)
{
    std::atomic<int> decodes { 0 };
    const auto decodeCounted = [&decodes] {
        ++decodes;
        return Image::decode(smallPng());
    };
    // An empty decoder function is refused with handle 0, just like a null image.
    EXPECT_EQ(ImageTable::addDeferred({}), 0);
    const ImageHandle deferred = ImageTable::addDeferred(decodeCounted);
    ASSERT_NE(deferred, 0);
    EXPECT_EQ(decodes, 0) << "nothing is decoded when the picture is kept";
    std::vector<std::thread> lookers;
    // Four threads look up the same deferred handle at once; the counter later shows the decoder
    // ran only once among them.
    for (int i = 0; i < 4; ++i)
        lookers.emplace_back([deferred] { EXPECT_EQ(ImageTable::find(deferred).width(), 3); });
    for (std::thread& looker : lookers)
        looker.join();
    EXPECT_EQ(ImageTable::find(deferred).height(), 2);
    EXPECT_EQ(decodes, 1);

    ImageTable::releaseDecoded(deferred);
    EXPECT_EQ(decodes, 1) << "let go, it is not decoded until looked up again";
    EXPECT_EQ(ImageTable::find(deferred).width(), 3);
    EXPECT_EQ(decodes, 2);

    // A decoder that returns a null image still gets a nonzero handle; only the look-up comes back
    // empty.
    const ImageHandle broken = ImageTable::addDeferred([] { return Image::decode(bytesOf("\x89PNG\r\n\x1a\n cut")); });
    EXPECT_TRUE(ImageTable::find(broken).isNull()) << "a picture that does not decode shows nothing";
    const ImageHandle unused = ImageTable::addDeferred(decodeCounted);
    EXPECT_TRUE(ImageTable::remove(unused));
    EXPECT_TRUE(ImageTable::find(unused).isNull());
    // The counter is still 2, so the picture removed unlooked-at never ran its decoder.
    EXPECT_EQ(decodes, 2);
    EXPECT_TRUE(ImageTable::remove(deferred));
    EXPECT_TRUE(ImageTable::remove(broken));
}
