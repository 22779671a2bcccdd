/*
 * Checks convertBitmapToJpeg: a BMP of a three-colour test card is converted at several qualities.
 * Each result is checked through libjpeg's first luminance quantiser, and through its size and a
 * sample colour decoded with gfx::Image. Failing calls must return the matching JpegError and
 * leave an existing JPEG byte for byte as it was.
 */
#include "platform/desktop/JpegConversion.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/ImageEncoder.h"
#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <jpeglib.h>

using platform::desktop::convertBitmapToJpeg;
using platform::desktop::JpegError;
namespace gfx = platform::gfx;

namespace {

// Writes the raw bytes, replacing any existing file.
void writeFile(const std::filesystem::path& path, const base::ByteSet& bytes)
{
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
        static_cast<std::streamsize>(bytes.size()));
}

// Reads the whole file as bytes; a missing file gives an empty set.
base::ByteSet readFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(file), {} };
}

// The first luminance quantisation value, which the quality setting scales from the standard 16.
int firstLuminanceQuantiser(const base::ByteSet& jpeg)
{
    // Only the header is read, since it carries the quantisation tables. libjpeg's standard error
    // manager ends the process on a corrupt header rather than returning.
    jpeg_decompress_struct info {};
    jpeg_error_mgr errors {};
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, jpeg.data(), jpeg.size());
    jpeg_read_header(&info, TRUE);
    // Gives -1 when the file defines no table 0.
    const int value = info.quant_tbl_ptrs[0] ? info.quant_tbl_ptrs[0]->quantval[0] : -1;
    jpeg_destroy_decompress(&info);
    return value;
}

// A 64×48 card with opaque ARGB pixels: the left half is red, the right half green above row 24
// and blue below.
gfx::Surface testCard()
{
    gfx::Surface card(64, 48);
    for (int y = 0; y < card.height(); ++y) {
        for (int x = 0; x < card.width(); ++x)
            card.setPixel(x, y, x < 32 ? 0xFFE02020 : (y < 24 ? 0xFF20E020 : 0xFF2020E0));
    }
    return card;
}

} // namespace

TEST(JpegConversion, BitmapBecomesAJpegOfTheSamePictureAtTheRequestedQuality)
{
    TemporaryDirectory folder;
    writeFile(folder.path() / "desk.bmp", gfx::ImageEncoder::bmp(testCard()));
    const struct {
        int quality;
        // libjpeg scales the base value 16 by 200 − 2q percent from quality 50 up, and by 5000 / q
        // percent below 50. Quality 75 gives 50% and so 8, quality 50 gives 16, quality 100 gives
        // 0% and is clamped to 1, and quality 10 gives 500% and so 80.
        int quantiser; // 16 scaled by the quality curve
    } cases[] = { { 75, 8 }, { 50, 16 }, { 100, 1 }, { 10, 80 } };
    for (const auto& c : cases) {
        ASSERT_EQ(convertBitmapToJpeg(folder.path() / "desk.bmp", folder.path() / "desk.jpg", c.quality),
            JpegError::None);
        const auto jpeg = readFile(folder.path() / "desk.jpg");
        EXPECT_EQ(firstLuminanceQuantiser(jpeg), c.quantiser) << c.quality;
        const auto decoded = gfx::Image::decode(jpeg);
        ASSERT_EQ(decoded.width(), 64);
        ASSERT_EQ(decoded.height(), 48);
        // The colour is checked only from quality 50 up. Pixel (8, 8) lies well inside the red
        // half, so red must stay high and blue low.
        if (c.quality >= 50) {
            const gfx::Argb red = decoded.frame().pixel(8, 8);
            EXPECT_GT((red >> 16) & 0xFF, 0xC0u);
            EXPECT_LT(red & 0xFF, 0x40u);
        }
    }
    // No desk.jpg.tmp is left behind once the conversions have succeeded.
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "desk.jpg.tmp"));
}

TEST(JpegConversion, BadInputLeavesTheJpegAsItWas)
{
    TemporaryDirectory folder;
    const auto jpeg = folder.path() / "desk.jpg";
    // This "old" content must survive every failing call below.
    writeFile(jpeg, { 'o', 'l', 'd' });
    // Starts with the BMP signature but holds far too few bytes to be a bitmap.
    writeFile(folder.path() / "broken.bmp", { 'B', 'M', 1, 2, 3 });
    writeFile(folder.path() / "desk.bmp", gfx::ImageEncoder::bmp(testCard()));

    EXPECT_EQ(convertBitmapToJpeg(folder.path() / "missing.bmp", jpeg, 75), JpegError::UnreadableBitmap);
    EXPECT_EQ(convertBitmapToJpeg(folder.path() / "broken.bmp", jpeg, 75), JpegError::UnreadableBitmap);
    // Qualities outside 1 to 100 are refused, as 0 and 101 show.
    EXPECT_EQ(convertBitmapToJpeg(folder.path() / "desk.bmp", jpeg, 0), JpegError::BadQuality);
    EXPECT_EQ(convertBitmapToJpeg(folder.path() / "desk.bmp", jpeg, 101), JpegError::BadQuality);
    // An output path in a missing folder gives WriteFailed.
    EXPECT_EQ(convertBitmapToJpeg(folder.path() / "desk.bmp", folder.path() / "no-such-dir" / "desk.jpg", 75),
        JpegError::WriteFailed);
    EXPECT_EQ(readFile(jpeg), (base::ByteSet { 'o', 'l', 'd' }));
}
