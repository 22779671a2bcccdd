#pragma once
// Every file assetgen writes, by name, with its bytes.
#include "base/Text.h"

#include <string>
#include <vector>

namespace assetgen {

struct Asset {
    std::string fileName;
    base::ByteSet bytes; // empty when the picture could not be encoded
};

class AssetList {
public:
    // Draws and encodes every picture, in a fixed order.
    static std::vector<Asset> all();
};

} // namespace assetgen
