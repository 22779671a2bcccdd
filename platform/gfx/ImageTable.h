#pragma once
// Images by number, so a picture can be kept in a 32-bit window property or message argument.
#include "platform/gfx/Image.h"

#include <cstdint>
#include <functional>

namespace platform::gfx {

// 0 names no image. Numbers are never reused, so a released number stays empty.
using ImageHandle = std::int32_t;

class ImageTable {
public:
    // Keeps `image` and returns its new number; 0 (nothing kept) for a null image.
    static ImageHandle add(Image image);
    // Keeps a picture that is made only when it is first looked up: `decode` runs on the thread that
    // looks first, and what it gives (a null image when it fails) is kept until `releaseDecoded`.
    // Returns the new number; 0 when `decode` is empty.
    static ImageHandle addDeferred(std::function<Image()> decode);
    // The image kept under `handle` (decoding a deferred one now); a null image for 0, a released or
    // an unknown number, or a deferred picture that did not decode.
    static Image find(ImageHandle handle);
    // A deferred picture lets its decoded pixels go (copies already handed out keep theirs) and is
    // decoded again when next looked up. Does nothing for a picture kept as it was given.
    static void releaseDecoded(ImageHandle handle);
    // Forgets the image; false when nothing was kept under `handle`.
    static bool remove(ImageHandle handle);
    // How many images are kept (to check that owners release what they made).
    static int size();
};

} // namespace platform::gfx
