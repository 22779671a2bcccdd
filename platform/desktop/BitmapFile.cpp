/*
 * Writes a surface as an uncompressed 24-bit BMP: a 14-byte file header, a 40-byte info header,
 * then the pixel rows bottom-up, each padded to four bytes. An empty surface yields an empty byte
 * set, and the top byte of each colour is not written.
 */
#include "platform/desktop/BitmapFile.h"

#include <cstdint>

namespace platform::desktop {
namespace {

constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;

void putLittleEndian(base::ByteSet& bytes, uint32_t value, int size)
{
    // Least significant byte first.
    for (int i = 0; i < size; ++i)
        bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

} // namespace

base::ByteSet encodeBitmapFile(const gfx::Surface& picture)
{
    if (picture.isEmpty())
        return {};
    const auto width = static_cast<uint32_t>(picture.width());
    const auto height = static_cast<uint32_t>(picture.height());
    // Each row is rounded up to a multiple of 4 bytes; for example, width 5 needs 15 bytes and is
    // rounded up to 16.
    const uint32_t rowSize = (width * 3 + 3) & ~3u;
    const uint32_t pixelBytes = rowSize * height;
    const uint32_t offset = kFileHeaderSize + kInfoHeaderSize;

    base::ByteSet bytes;
    bytes.reserve(offset + pixelBytes);
    bytes.push_back('B');
    bytes.push_back('M');
    // The file size, then a reserved zero field, then where the pixels start (54).
    putLittleEndian(bytes, offset + pixelBytes, 4);
    putLittleEndian(bytes, 0, 4);
    putLittleEndian(bytes, offset, 4);
    putLittleEndian(bytes, kInfoHeaderSize, 4);
    putLittleEndian(bytes, width, 4);
    putLittleEndian(bytes, height, 4); // positive: rows run bottom-up
    // One plane, 24 bits per pixel.
    putLittleEndian(bytes, 1, 2);
    putLittleEndian(bytes, 24, 2);
    putLittleEndian(bytes, 0, 4); // no compression
    putLittleEndian(bytes, pixelBytes, 4);
    putLittleEndian(bytes, 2835, 4); // 72 dpi
    putLittleEndian(bytes, 2835, 4);
    // No palette, so the counts of colours used and important colours are both 0.
    putLittleEndian(bytes, 0, 4);
    putLittleEndian(bytes, 0, 4);

    // The last row of the surface is written first, to match the positive height.
    for (int y = picture.height() - 1; y >= 0; --y) {
        for (int x = 0; x < picture.width(); ++x) {
            const gfx::Argb colour = picture.pixel(x, y);
            // The three low bytes of the colour are written lowest first, and the top byte is left
            // out.
            bytes.push_back(static_cast<uint8_t>(colour));
            bytes.push_back(static_cast<uint8_t>(colour >> 8));
            bytes.push_back(static_cast<uint8_t>(colour >> 16));
        }
        // Example: width 5 writes 15 pixel bytes, then one zero to reach 16.
        for (uint32_t pad = width * 3; pad < rowSize; ++pad)
            bytes.push_back(0);
    }
    return bytes;
}

} // namespace platform::desktop
