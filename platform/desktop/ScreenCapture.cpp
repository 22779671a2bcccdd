/*
 * Asks the current ui::Desktop's presenter for the screen and encodes it as BMP bytes; without a
 * current desktop it returns empty bytes.
 */
#include "platform/desktop/ScreenCapture.h"

#include "platform/gfx/ImageEncoder.h"
#include "platform/ui/Desktop.h"

namespace platform::desktop {

base::ByteSet captureScreenBitmap()
{
    auto* desktop = ui::Desktop::current();
    if (!desktop)
        return {};
    return gfx::ImageEncoder::bmp(desktop->presenter().captureScreen());
}

} // namespace platform::desktop
