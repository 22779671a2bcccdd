#pragma once
// Encodes a surface as a picture file's bytes. Every encoder gives empty bytes for an empty
// surface or on failure.
#include "base/Text.h"
#include "platform/gfx/Surface.h"

namespace platform::gfx {

class ImageEncoder {
public:
    // PNG with alpha.
    static base::ByteSet png(const Surface& surface);
    // A 24-bit bottom-up BMP (BITMAPINFOHEADER); alpha is dropped, colours are kept as stored.
    static base::ByteSet bmp(const Surface& surface);
    // A baseline JPEG; quality is clamped to 1..100. Alpha is dropped.
    static base::ByteSet jpeg(const Surface& surface, int quality);
};

} // namespace platform::gfx
