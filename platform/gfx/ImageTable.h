#pragma once
// Images by number, so a picture can be kept in a 32-bit window property or message argument.
#include "platform/gfx/Image.h"

#include <cstdint>

namespace platform::gfx {

// 0 names no image. Numbers are never reused, so a released number stays empty.
using ImageHandle = std::int32_t;

class ImageTable {
public:
    // Keeps `image` and returns its new number; 0 (nothing kept) for a null image.
    static ImageHandle add(Image image);
    // The image kept under `handle`; a null image for 0, a released or an unknown number.
    static Image find(ImageHandle handle);
    // Forgets the image; false when nothing was kept under `handle`.
    static bool remove(ImageHandle handle);
    // How many images are kept (to check that owners release what they made).
    static int size();
};

} // namespace platform::gfx
