#pragma once
// Writes frames as a looping animated GIF. The palette holds the frames' own colours (at five bits a
// channel) when there are at most 255 of them, else a fixed 6x6x6 cube; pixels less than half opaque
// become transparent. Each frame replaces the previous one.
#include "base/Text.h"
#include "platform/gfx/Surface.h"

#include <vector>

namespace assetgen {

class GifWriter {
public:
    // All frames must have the first frame's size; `delayMs` is rounded to hundredths.
    static base::ByteSet encode(const std::vector<platform::gfx::Surface>& frames, int delayMs);
};

} // namespace assetgen
