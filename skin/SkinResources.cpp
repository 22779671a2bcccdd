#include "skin/SkinResources.h"

#include "platform/gfx/IconEntries.h"
#include "platform/ui/SystemColours.h"

#include <memory>

namespace skin {

namespace gfx = platform::gfx;
namespace ui = platform::ui;

namespace {

std::unique_ptr<SkinResources>& instance()
{
    static std::unique_ptr<SkinResources> resources;
    return resources;
}

gfx::ImageHandle iconOfSize(const base::ByteSet& ico, int size)
{
    return gfx::ImageTable::add(gfx::IconEntries::decodeSize(ico, size));
}

} // namespace

bool SkinResources::Create(const Pictures& pictures)
{
    if (instance())
        return false;
    gfx::Image frame = gfx::Image::decode(pictures.frameSprite);
    gfx::Image buttons = gfx::Image::decode(pictures.buttonSprite);
    if (frame.isNull() || buttons.isNull())
        return false;
    std::unique_ptr<SkinResources> made(new SkinResources);
    made->frameSprite = std::move(frame);
    made->buttonSprite = std::move(buttons);
    made->defaultIcon = iconOfSize(pictures.programIcon, 16);
    made->defaultTabIcon = iconOfSize(pictures.programIcon, 32);
    made->faceColour = ui::getSysColor(ui::COLOR_BTNFACE);
    // A fixed-pitch face stands where the system's OEM font would.
    made->fallbackFont = ui::createFont({ base::Text("monospace"), 12 });
    instance() = std::move(made);
    return true;
}

SkinResources* SkinResources::Get() { return instance().get(); }

void SkinResources::Release() { instance().reset(); }

SkinResources::~SkinResources()
{
    gfx::ImageTable::remove(defaultIcon);
    gfx::ImageTable::remove(defaultTabIcon);
}

} // namespace skin
