#pragma once
// An ARGB32 picture in memory: what a window paints into and what a presenter shows.
#include "base/Text.h"

#include <cstdint>
#include <string>

struct _cairo_surface;

namespace platform::gfx {

// A colour with straight (not premultiplied) alpha: 0xAARRGGBB.
using Argb = std::uint32_t;

class Surface {
public:
    // An empty surface: 0 x 0, every operation on it harmless.
    Surface() = default;
    // A fully transparent width x height surface; empty when either side is zero or negative
    // or the memory cannot be had.
    Surface(int width, int height);
    ~Surface();

    Surface(Surface&& other) noexcept;
    Surface& operator=(Surface&& other) noexcept;
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    // A deep copy with its own pixels.
    Surface clone() const;
    // Another handle on the same pixels, not a copy: what is drawn through one shows through the
    // other, and the pixels live until the last handle goes. For one thread only.
    Surface share() const;

    int width() const { return m_width; }
    int height() const { return m_height; }
    // Bytes from one row to the next (at least width * 4).
    int stride() const;
    bool isEmpty() const { return m_surface == nullptr; }

    // The pixel at (x, y) with straight alpha; 0 (transparent) outside the surface.
    Argb pixel(int x, int y) const;
    // Sets the pixel at (x, y) from a straight-alpha colour; ignored outside the surface.
    void setPixel(int x, int y, Argb colour);
    // Fills every pixel with one colour (default: fully transparent).
    void clear(Argb colour = 0);

    // Raw rows: premultiplied ARGB in native-endian 32-bit words, `stride()` bytes apart.
    // Null for an empty surface. Call markDirty() after writing through data().
    const std::uint8_t* data() const;
    std::uint8_t* data();
    void markDirty();

    // The picture as a PNG file's bytes (with alpha); empty for an empty surface.
    base::ByteSet encodePng() const;
    // Writes the PNG to a file; false when the surface is empty or the file cannot be written.
    bool savePng(const std::string& path) const;

    // The underlying cairo surface, for the drawing code of this library only.
    _cairo_surface* native() const { return m_surface; }

private:
    void release();

    _cairo_surface* m_surface { nullptr };
    int m_width { 0 };
    int m_height { 0 };
};

} // namespace platform::gfx
