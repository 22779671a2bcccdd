#pragma once
// The single-size pictures inside an .ico file (a window wants its 16 and 32 pixel forms, not the
// largest one a plain decode gives).
#include "base/Text.h"
#include "platform/gfx/Image.h"

namespace platform::gfx {

class IconEntries {
public:
    // The entry of `ico` that is `size` x `size` pixels, decoded; when there is none, the entry
    // closest in size scaled to `size`. A null image when the bytes are not an icon file.
    static Image decodeSize(const base::ByteSet& ico, int size);
};

} // namespace platform::gfx
