/*
 * Packs surfaces into one icon file: a six-byte header, one 16-byte directory entry per picture,
 * then each picture's image data in the same order. entryImage builds each image as a 40-byte
 * bitmap info header, 32-bit bottom-up rows and an all-zero mask. encode computes each entry's
 * offset by adding up the sizes of the images before it.
 */
#include "tools/assetgen/IcoWriter.h"

namespace assetgen {

namespace {

// Writes the low `bytes` bytes of value, least significant byte first.
void putLittleEndian(base::ByteSet& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

base::ByteSet entryImage(const platform::gfx::Surface& picture)
{
    const auto w = static_cast<std::uint32_t>(picture.width()), h = static_cast<std::uint32_t>(picture.height());
    // Mask rows hold one bit per pixel, padded to a multiple of 4 bytes: 16 or 32 pixels wide
    // gives 4 bytes, and 48 gives 8.
    const std::uint32_t maskRow = ((w + 31) / 32) * 4;
    base::ByteSet out;
    putLittleEndian(out, 40, 4);
    putLittleEndian(out, w, 4);
    putLittleEndian(out, h * 2, 4); // colour rows then mask rows
    putLittleEndian(out, 1, 2);
    putLittleEndian(out, 32, 2);
    putLittleEndian(out, 0, 4);
    // Colour bytes plus mask bytes; 16 × 16 gives 1024 + 64 = 1088.
    putLittleEndian(out, w * h * 4 + maskRow * h, 4);
    for (int i = 0; i < 4; ++i)
        putLittleEndian(out, 0, 4);
    // Rows run bottom-up, and each ARGB word is written low byte first, giving B, G, R, A.
    for (int y = static_cast<int>(h) - 1; y >= 0; --y) {
        for (int x = 0; x < static_cast<int>(w); ++x) {
            const platform::gfx::Argb c = picture.pixel(x, y);
            out.insert(out.end(), { static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(c >> 8),
                                      static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 24) });
        }
    }
    out.insert(out.end(), static_cast<std::size_t>(maskRow) * h, 0x00); // alpha decides, not the mask
    return out;
}

} // namespace

base::ByteSet IcoWriter::encode(const std::vector<platform::gfx::Surface>& sizes)
{
    base::ByteSet out;
    putLittleEndian(out, 0, 2);
    putLittleEndian(out, 1, 2);
    putLittleEndian(out, static_cast<std::uint32_t>(sizes.size()), 2);
    std::vector<base::ByteSet> images;
    for (const auto& picture : sizes)
        images.push_back(entryImage(picture));
    // Image data starts after the header and directory; with three pictures that is 6 + 48 = 54.
    std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(sizes.size());
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        // A width or height of 256 or more is stored as 0.
        out.push_back(static_cast<std::uint8_t>(sizes[i].width() >= 256 ? 0 : sizes[i].width()));
        out.push_back(static_cast<std::uint8_t>(sizes[i].height() >= 256 ? 0 : sizes[i].height()));
        out.push_back(0);
        out.push_back(0);
        putLittleEndian(out, 1, 2);
        putLittleEndian(out, 32, 2);
        putLittleEndian(out, static_cast<std::uint32_t>(images[i].size()), 4);
        putLittleEndian(out, offset, 4);
        offset += static_cast<std::uint32_t>(images[i].size());
    }
    for (const auto& image : images)
        out.insert(out.end(), image.begin(), image.end());
    return out;
}

} // namespace assetgen
