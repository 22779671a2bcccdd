/*
 * Keeps the one SkinResources instance in a function-local static and builds it in Create, which
 * turns the picture bytes into image-table entries that decode on first use. Get returns the
 * instance or null, Release destroys it, and the destructor removes the four image handles that
 * Create made.
 */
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

gfx::ImageHandle deferredPicture(const base::ByteSet& bytes)
{
    // The bytes are captured by value, so the deferred decode does not depend on the caller's
    // buffer outliving this call.
    return gfx::ImageTable::addDeferred([bytes] { return gfx::Image::decode(bytes); });
}

gfx::ImageHandle deferredIcon(const std::shared_ptr<const base::ByteSet>& ico, int size)
{
    // An empty icon gives handle 0 and leaves that default unset.
    if (ico->empty())
        return 0;
    return gfx::ImageTable::addDeferred([ico, size] { return gfx::IconEntries::decodeSize(*ico, size); });
}

} // namespace

bool SkinResources::Create(const Pictures& pictures)
{
    // A second Create is refused and leaves the existing resources untouched.
    if (instance())
        return false;
    if (!gfx::Image::hasPictureSignature(pictures.frameSprite) || !gfx::Image::hasPictureSignature(pictures.buttonSprite))
        return false;
    std::unique_ptr<SkinResources> made(new SkinResources);
    made->m_frameSprite = deferredPicture(pictures.frameSprite);
    made->m_buttonSprite = deferredPicture(pictures.buttonSprite);
    // Both deferred decodes (16 and 32 pixels) share one copy of the icon bytes.
    const auto ico = std::make_shared<const base::ByteSet>(pictures.programIcon);
    made->defaultIcon = deferredIcon(ico, 16);
    made->defaultTabIcon = deferredIcon(ico, 32);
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
    for (const gfx::ImageHandle handle : { m_frameSprite, m_buttonSprite, defaultIcon, defaultTabIcon })
        gfx::ImageTable::remove(handle);
}

} // namespace skin
