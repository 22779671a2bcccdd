#include "platform/gfx/ImageTable.h"
#include "platform/ui/Windows.h"
#include "skin/ControlProcs.h"
#include "skin/PropertyNames.h"

#include <array>
#include <string>

namespace skin {

namespace ui = platform::ui;
namespace gfx = platform::gfx;

namespace {

// The picture slots a window may fill from bytes it decodes itself.
constexpr std::array kSlots {kNormalImageProperty, kOverImageProperty, kDownImageProperty, kDisableImageProperty, kBackImageProperty};

// Where the window notes the image it decoded for `slot`, beside the slot itself.
std::string ownedName(std::string_view slot) { return std::string(slot) + "_Owned"; }

} // namespace

void AdoptImage(Window window, std::string_view slot, ImageHandle image)
{
    const std::string owned = ownedName(slot);
    if (const ImageHandle previous = ui::getProperty(window, owned); previous != 0 && previous != image)
        gfx::ImageTable::remove(previous);
    ui::setProperty(window, owned, image);
}

void ReleaseOwnedImages(Window window)
{
    for (std::string_view slot : kSlots) {
        if (const ImageHandle owned = ui::removeProperty(window, ownedName(slot)); owned != 0)
            gfx::ImageTable::remove(owned);
    }
}

} // namespace skin
