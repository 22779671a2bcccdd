#pragma once
// An icon in the desktop's notification area with a tip text and two click events.
#include "base/Text.h"
#include "platform/gfx/Surface.h"

#include <functional>

namespace platform::desktop {

class TrayIcon {
public:
    virtual ~TrayIcon() = default;

    // Sets the text shown when the pointer rests on the icon (GBK).
    virtual void setTip(const base::Text& tip) = 0;
    // Sets the picture of the icon; an empty surface keeps the previous one.
    virtual void setIcon(const gfx::Surface& picture) = 0;
    // Whether the desktop shows the icon: false where no notification area exists, so a caller
    // can report that the icon cannot be clicked.
    virtual bool isShown() const = 0;

    // Called on the UI thread when the left button is released over the icon.
    std::function<void()> onLeftButtonUp;
    // Called on the UI thread when the right button is released over the icon.
    std::function<void()> onRightButtonUp;
};

} // namespace platform::desktop
