/*
 * Keeps the last non-empty icon it is given and forwards simulated button releases to whatever
 * handlers are set.
 */
#include "platform/desktop/RecordingTrayIcon.h"

namespace platform::desktop {

void RecordingTrayIcon::setIcon(const gfx::Surface& picture)
{
    if (!picture.isEmpty())
        m_icon = picture.clone();
}

void RecordingTrayIcon::releaseLeftButton() const
{
    // An unset handler makes the release do nothing.
    if (onLeftButtonUp)
        onLeftButtonUp();
}

void RecordingTrayIcon::releaseRightButton() const
{
    if (onRightButtonUp)
        onRightButtonUp();
}

} // namespace platform::desktop
