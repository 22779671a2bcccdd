#pragma once
// Turns encoded picture bytes into an Image through gdk-pixbuf (internal to this library).
#include "platform/gfx/Image.h"

#include <cstddef>
#include <cstdint>

namespace platform::gfx {

class ImageDecoder {
public:
    static Image decode(const std::uint8_t* bytes, std::size_t size);

    // The format the first bytes announce (PNG, GIF, BMP, ICO, JPEG) by its decoder's name ("png",
    // "gif", "bmp", "ico", "jpeg"); null for any other bytes.
    static const char* formatOf(const std::uint8_t* bytes, std::size_t size);

    // Counts the image descriptors of a GIF stream; 0 when the bytes are not a well-formed GIF.
    static int countGifFrames(const std::uint8_t* bytes, std::size_t size);
};

} // namespace platform::gfx
