/*
 * Reads and writes the two image handles a window keeps: WM_GETICON answers from them, and any
 * other message stores lParam in the slot wParam picks and returns the old handle.
 */
#include "platform/ui/WindowIcons.h"

#include "platform/gfx/ImageTable.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WindowManager.h"

namespace platform::ui {

LResult handleIconMessage(WindowManager& manager, WindowObject& window, Message message, WParam wParam, LParam lParam)
{
    if (message == WM_GETICON) {
        if (wParam == ICON_BIG)
            return window.bigIcon;
        // ICON_SMALL2 falls back to the big icon while no small one is set.
        if (wParam == ICON_SMALL2 && window.smallIcon == 0)
            return window.bigIcon;
        return window.smallIcon;
    }
    std::int32_t& slot = wParam == ICON_BIG ? window.bigIcon : window.smallIcon;
    const std::int32_t previous = slot;
    slot = static_cast<std::int32_t>(lParam);
    if (!window.isChild() && previous != slot)
        manager.presenter().topLevelIconsChanged(window.handle, gfx::ImageTable::find(window.smallIcon),
            gfx::ImageTable::find(window.bigIcon));
    return previous;
}

} // namespace platform::ui
