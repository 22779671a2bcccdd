/*
 * Picks one picture out of an .ico file's directory and repackages it as an icon file with a
 * single entry. It decodes that through Image::decode, then scales the result to the requested
 * square when its size differs.
 */
#include "platform/gfx/IconEntries.h"

#include "platform/gfx/Painter.h"

#include <cstdint>
#include <cstdlib>
#include <optional>

namespace platform::gfx {

namespace {

constexpr std::size_t kHeaderSize = 6;
constexpr std::size_t kEntrySize = 16;

// Assembles `count` bytes from `at` as a little-endian number; the caller checks the bounds first.
std::uint32_t readLittle(const base::ByteSet& bytes, std::size_t at, int count)
{
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = value << 8 | bytes[at + static_cast<std::size_t>(i)];
    return value;
}

struct Entry {
    int size { 0 };
    std::size_t directoryAt { 0 };
};

// The directory entry nearest to `size` (an exact match wins); nullopt for a malformed file.
std::optional<Entry> nearestEntry(const base::ByteSet& ico, int size)
{
    // The header must say reserved 0 and type 1, and the directory of `count` 16-byte entries must
    // fit inside the bytes.
    if (ico.size() < kHeaderSize || readLittle(ico, 0, 2) != 0 || readLittle(ico, 2, 2) != 1)
        return std::nullopt;
    const std::size_t count = readLittle(ico, 4, 2);
    if (count == 0 || ico.size() < kHeaderSize + count * kEntrySize)
        return std::nullopt;
    std::optional<Entry> best;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = kHeaderSize + i * kEntrySize;
        // A width byte of 0 means 256 pixels. Only the width is compared, and a tie keeps the
        // earlier entry: asking for 24 among 16 then 32 picks 16.
        const int width = ico[at] == 0 ? 256 : ico[at];
        if (!best || std::abs(width - size) < std::abs(best->size - size))
            best = Entry { width, at };
    }
    return best;
}

} // namespace

Image IconEntries::decodeSize(const base::ByteSet& ico, int size)
{
    const std::optional<Entry> entry = nearestEntry(ico, size);
    if (!entry)
        return {};
    const std::size_t length = readLittle(ico, entry->directoryAt + 8, 4);
    const std::size_t offset = readLittle(ico, entry->directoryAt + 12, 4);
    // Checked without forming offset + length, which could wrap around.
    if (offset > ico.size() || length > ico.size() - offset)
        return {};
    // A one-entry icon file holding just that picture, so the decoder cannot pick another.
    base::ByteSet single(ico.begin(), ico.begin() + kHeaderSize);
    // The copied header keeps reserved and type, and its count becomes 1.
    single[4] = 1;
    single[5] = 0;
    single.insert(single.end(), ico.begin() + static_cast<std::ptrdiff_t>(entry->directoryAt),
        ico.begin() + static_cast<std::ptrdiff_t>(entry->directoryAt + 12));
    // The entry's first 12 bytes are copied as they are, and its data offset is rewritten to 22,
    // right after the header and the one entry, where the picture's bytes are appended.
    const std::uint32_t dataAt = kHeaderSize + kEntrySize;
    for (int shift = 0; shift < 32; shift += 8)
        single.push_back(static_cast<std::uint8_t>(dataAt >> shift));
    single.insert(single.end(), ico.begin() + static_cast<std::ptrdiff_t>(offset),
        ico.begin() + static_cast<std::ptrdiff_t>(offset + length));
    Image image = Image::decode(single);
    // A failed decode, or one already at the asked size, is returned as it is; otherwise the
    // picture is drawn stretched onto a new square surface.
    if (image.isNull() || (image.width() == size && image.height() == size))
        return image;
    Surface scaled(size, size);
    {
        Painter painter(scaled);
        painter.drawImage(image, RectF(0, 0, size, size));
    }
    return Image::fromSurface(std::move(scaled));
}

} // namespace platform::gfx
