/*
 * Encodes frames as a GIF89a stream with one shared 256-entry palette, a looping application
 * extension and one LZW-compressed image per frame. Palette scans every frame first and chooses
 * either an exact five-bit palette or a fixed colour cube. putFrame maps each pixel through the
 * palette to an index, and compress turns the index list into variable-width codes that BitPacker
 * writes least significant bit first. Index 255 is kept for transparency in both palette modes and
 * is named in each frame's graphic control block.
 */
#include "tools/assetgen/GifWriter.h"

#include <map>
#include <unordered_map>

namespace assetgen {

namespace {

// Kept free in both modes: frame colours use 0 to 254 and the cube uses 0 to 215.
constexpr int kTransparentIndex = 255;
// Indices are eight bits, so codes start at nine bits, with clear at 256 and end at 257.
constexpr int kMinCodeSize = 8;

// Writes a 16-bit little-endian field; any bits above 16 are dropped.
void put16(base::ByteSet& out, int value)
{
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

// Rounds a 0–255 channel to a cube level from 0 to 5; for example, 128 gives (640 + 127) / 255 =
// 3.
int cubeLevel(std::uint32_t channel) { return static_cast<int>((channel * 5 + 127) / 255); }

// A colour at five bits a channel: close enough to the eye, and few enough for soft edges between a
// handful of colours to fit one palette.
std::uint16_t fiveBitKey(platform::gfx::Argb colour)
{
    // Packs the top five bits of red, green and blue, dropping alpha; 0xFF8040 gives 31, 16 and 8.
    return static_cast<std::uint16_t>(((colour >> 19) & 0x1F) << 10 | ((colour >> 11) & 0x1F) << 5 | ((colour >> 3) & 0x1F));
}

// The frames' own colours when they fit the palette, else a fixed 6x6x6 cube. The last entry is
// transparency: pixels less than half opaque.
class Palette {
public:
    explicit Palette(const std::vector<platform::gfx::Surface>& frames)
    {
        // A map keeps keys sorted, so palette order depends only on which colours appear, not on
        // where they appear.
        std::map<std::uint16_t, int> keys;
        for (const auto& frame : frames)
            for (int y = 0; y < frame.height(); ++y)
                for (int x = 0; x < frame.width(); ++x)
                    if (const auto colour = frame.pixel(x, y); (colour >> 24) >= 128)
                        keys.emplace(fiveBitKey(colour), 0);
        // With more than 255 keys, m_keys stays empty and both indexOf and write fall back to the
        // cube.
        if (keys.size() > kTransparentIndex)
            return;
        // Indices follow ascending key order, from 0 to size − 1.
        for (auto& [key, index] : keys) {
            index = static_cast<int>(m_keys.size());
            m_keys.push_back(key);
        }
        m_indexOf = std::move(keys);
    }

    std::uint8_t indexOf(platform::gfx::Argb colour) const
    {
        if ((colour >> 24) < 128)
            return kTransparentIndex;
        if (!m_keys.empty())
            return static_cast<std::uint8_t>(m_indexOf.at(fiveBitKey(colour)));
        // The cube index is r·36 + g·6 + b, from 0 to 215; pure red gives 5·36 = 180.
        return static_cast<std::uint8_t>(cubeLevel((colour >> 16) & 0xFF) * 36 + cubeLevel((colour >> 8) & 0xFF) * 6
            + cubeLevel(colour & 0xFF));
    }

    // The 256 entries of the global colour table.
    void write(base::ByteSet& out) const
    {
        for (int i = 0; i < 256; ++i) {
            if (!m_keys.empty()) {
                // Entries past the collected colours, including 255, are written as black.
                const int key = i < static_cast<int>(m_keys.size()) ? m_keys[static_cast<std::size_t>(i)] : 0;
                for (int shift : { 10, 5, 0 }) {
                    const int level = (key >> shift) & 0x1F;
                    // Widens five bits to eight by repeating the top bits, so 31 becomes 255 and
                    // 16 becomes 132.
                    out.push_back(static_cast<std::uint8_t>(level << 3 | level >> 2));
                }
                continue;
            }
            // Levels are scaled by 51 so that level 5 gives 255; entries 216 to 255 are black.
            const int level[] = { i / 36, (i / 6) % 6, i % 6 };
            for (int channel : level)
                out.push_back(i < 216 ? static_cast<std::uint8_t>(channel * 51) : 0);
        }
    }

private:
    std::vector<std::uint16_t> m_keys;
    std::map<std::uint16_t, int> m_indexOf;
};

class BitPacker {
public:
    void put(int code, int width)
    {
        // Pending bits stay under 8 between calls, so with codes of at most 12 bits the 32-bit
        // buffer holds at most 19 bits.
        m_bits |= static_cast<std::uint32_t>(code) << m_count;
        m_count += width;
        while (m_count >= 8) {
            m_bytes.push_back(static_cast<std::uint8_t>(m_bits & 0xFF));
            m_bits >>= 8;
            m_count -= 8;
        }
    }
    base::ByteSet finish()
    {
        // The last partial byte is padded with zero bits.
        if (m_count > 0)
            m_bytes.push_back(static_cast<std::uint8_t>(m_bits & 0xFF));
        return std::move(m_bytes);
    }

private:
    base::ByteSet m_bytes;
    std::uint32_t m_bits { 0 };
    int m_count { 0 };
};

base::ByteSet compress(const std::vector<std::uint8_t>& indices)
{
    const int clearCode = 1 << kMinCodeSize;
    const int endCode = clearCode + 1;
    BitPacker packer;
    std::unordered_map<std::uint32_t, int> table;
    int codeSize = kMinCodeSize + 1;
    int next = endCode + 1;
    packer.put(clearCode, codeSize);
    // Needs at least one index, because front() is read without a check.
    int prefix = indices.front();
    for (std::size_t i = 1; i < indices.size(); ++i) {
        // The key is the current string's code shifted up by eight, plus the next index, which
        // identifies the string prefix + index.
        const std::uint32_t key = static_cast<std::uint32_t>(prefix) << 8 | indices[i];
        if (auto found = table.find(key); found != table.end()) {
            prefix = found->second;
            continue;
        }
        // prefix + index is not in the table, so emit the code of the longest string that is.
        packer.put(prefix, codeSize);
        if (next < 4096) {
            // When the next code needs one more bit (for example 512 at nine bits), the width
            // grows before that code is assigned.
            if (next == (1 << codeSize))
                ++codeSize;
            table.emplace(key, next++);
        } else {
            // The table is full after 4095: emit clear at the current width and restart with 9-bit
            // codes; the unmatched string is not added.
            packer.put(clearCode, codeSize);
            table.clear();
            codeSize = kMinCodeSize + 1;
            next = endCode + 1;
        }
        prefix = indices[i];
    }
    // Flushes the pending string, then end of information, at the final width.
    packer.put(prefix, codeSize);
    packer.put(endCode, codeSize);
    return packer.finish();
}

void putFrame(base::ByteSet& out, const platform::gfx::Surface& frame, const Palette& palette, int delayHundredths)
{
    // Graphic control: restore to background after showing, transparent index in use.
    out.insert(out.end(), { 0x21, 0xF9, 0x04, 0x09 });
    // The delay is in hundredths of a second.
    put16(out, delayHundredths);
    out.insert(out.end(), { static_cast<std::uint8_t>(kTransparentIndex), 0x00 });
    // Image descriptor at the origin with the frame's own size; packed byte 0 means no local
    // palette and no interlacing.
    out.push_back(0x2C);
    put16(out, 0);
    put16(out, 0);
    put16(out, frame.width());
    put16(out, frame.height());
    out.push_back(0x00);
    std::vector<std::uint8_t> indices;
    indices.reserve(static_cast<std::size_t>(frame.width()) * frame.height());
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            indices.push_back(palette.indexOf(frame.pixel(x, y)));
    out.push_back(kMinCodeSize);
    const base::ByteSet data = compress(indices);
    // Data is split into sub-blocks of at most 255 bytes, each led by its length; 600 bytes become
    // 255, 255 and 90.
    for (std::size_t at = 0; at < data.size(); at += 255) {
        const std::size_t length = std::min<std::size_t>(255, data.size() - at);
        out.push_back(static_cast<std::uint8_t>(length));
        out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(at),
            data.begin() + static_cast<std::ptrdiff_t>(at + length));
    }
    out.push_back(0x00);
}

} // namespace

base::ByteSet GifWriter::encode(const std::vector<platform::gfx::Surface>& frames, int delayMs)
{
    base::ByteSet out;
    // No frames or an empty first frame returns empty bytes with no header.
    if (frames.empty() || frames.front().isEmpty())
        return out;
    const std::string header = "GIF89a";
    out.insert(out.end(), header.begin(), header.end());
    put16(out, frames.front().width());
    put16(out, frames.front().height());
    // 0xF7 sets a global table, 8-bit colour resolution and 2^(7+1) = 256 entries; the background
    // index is 255 and there is no aspect ratio.
    out.insert(out.end(), { 0xF7, static_cast<std::uint8_t>(kTransparentIndex), 0x00 });
    const Palette palette(frames);
    palette.write(out);
    const std::string loop = "NETSCAPE2.0";
    out.insert(out.end(), { 0x21, 0xFF, 0x0B });
    out.insert(out.end(), loop.begin(), loop.end());
    // A three-byte sub-block holding id 1 and loop count 0 (repeat forever), then a terminator.
    out.insert(out.end(), { 0x03, 0x01, 0x00, 0x00, 0x00 });
    for (const auto& frame : frames)
        putFrame(out, frame, palette, (delayMs + 5) / 10);
    out.push_back(0x3B);
    return out;
}

} // namespace assetgen
