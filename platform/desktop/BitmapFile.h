#pragma once
// Bitmap files (BMP): the format a screen capture is stored in before it becomes a JPEG.
#include "base/Text.h"
#include "platform/gfx/Surface.h"

namespace platform::desktop {

// The picture as the bytes of an uncompressed 24-bit bottom-up bitmap file, alpha dropped;
// empty for an empty surface.
base::ByteSet encodeBitmapFile(const gfx::Surface& picture);

} // namespace platform::desktop
