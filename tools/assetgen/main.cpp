// Draws every picture under assets/ from scratch. Usage: assetgen [output-folder]
// (default: the source tree's assets/). Rerunning gives the same bytes.
#include "tools/assetgen/AssetList.h"

#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char** argv)
{
    const std::string folder = argc > 1 ? argv[1] : NIMDESK_ASSETS_DIR;
    bool ok = true;
    for (const assetgen::Asset& asset : assetgen::AssetList::all()) {
        const std::string path = folder + "/" + asset.fileName;
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(asset.bytes.data()), static_cast<std::streamsize>(asset.bytes.size()));
        if (!out || asset.bytes.empty()) {
            std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
            ok = false;
            continue;
        }
        std::printf("%s (%zu bytes)\n", path.c_str(), asset.bytes.size());
    }
    return ok ? 0 : 1;
}
