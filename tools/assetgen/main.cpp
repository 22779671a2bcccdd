// Draws every picture under assets/ from scratch. Usage: assetgen [output-folder]
// (default: the source tree's assets/). Rerunning gives the same bytes.
#include "platform/gfx/ImageEncoder.h"
#include "tools/assetgen/GifWriter.h"
#include "tools/assetgen/IcoWriter.h"
#include "tools/assetgen/Pictures.h"
#include "tools/assetgen/SkinSprites.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

using namespace assetgen;

namespace {

bool write(const std::string& folder, const std::string& name, const base::ByteSet& bytes)
{
    std::ofstream out(folder + "/" + name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out || bytes.empty()) {
        std::fprintf(stderr, "assetgen: cannot write %s/%s\n", folder.c_str(), name.c_str());
        return false;
    }
    std::printf("%s/%s (%zu bytes)\n", folder.c_str(), name.c_str(), bytes.size());
    return true;
}

bool writePng(const std::string& folder, const std::string& name, const platform::gfx::Surface& picture)
{
    return write(folder, name, platform::gfx::ImageEncoder::png(picture));
}

} // namespace

int main(int argc, char** argv)
{
    const std::string folder = argc > 1 ? argv[1] : NIMDESK_ASSETS_DIR;
    bool ok = writePng(folder, "dock_back.png", Pictures::dockBack());
    const struct {
        const char* suffix;
        ButtonLook look;
    } looks[] = { { "normal", ButtonLook::Normal }, { "over", ButtonLook::Over }, { "down", ButtonLook::Down },
        { "disabled", ButtonLook::Disabled } };
    for (const auto& look : looks) {
        ok &= writePng(folder, std::string("dock_button_") + look.suffix + ".png", Pictures::dockButton(look.look));
        if (look.look != ButtonLook::Disabled)
            ok &= writePng(folder, std::string("close_") + look.suffix + ".png", Pictures::closeButton(look.look));
    }
    ok &= writePng(folder, "form_back.png", Pictures::formBack());
    ok &= writePng(folder, "edit_back.png", Pictures::editBack());
    ok &= writePng(folder, "default_avatar.png", Pictures::defaultAvatar());
    ok &= writePng(folder, "smartskin_frame.png", SkinSprites::frame());
    ok &= write(folder, "smartskin_buttons.bmp", platform::gfx::ImageEncoder::bmp(SkinSprites::buttons()));
    ok &= writePng(folder, "smartskin_banner.png", SkinSprites::banner());
    ok &= write(folder, "loading.gif", GifWriter::encode(Pictures::loadingFrames(), 100));
    std::vector<platform::gfx::Surface> iconSizes;
    for (int size : { 16, 32, 48 })
        iconSizes.push_back(Pictures::icon(size));
    ok &= write(folder, "nimdesk.ico", IcoWriter::encode(iconSizes));
    return ok ? 0 : 1;
}
