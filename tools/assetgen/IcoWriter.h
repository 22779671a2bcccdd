#pragma once
// Writes square pictures as one icon file, each as a 32-bit entry with its alpha.
#include "base/Text.h"
#include "platform/gfx/Surface.h"

#include <vector>

namespace assetgen {

class IcoWriter {
public:
    static base::ByteSet encode(const std::vector<platform::gfx::Surface>& sizes);
};

} // namespace assetgen
