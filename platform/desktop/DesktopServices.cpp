/*
 * Builds the bitmap-file screenshot from whichever captureScreen() the backend supplies, so no
 * backend has to encode bitmaps itself.
 */
#include "platform/desktop/DesktopServices.h"

#include "platform/desktop/BitmapFile.h"

namespace platform::desktop {

base::ByteSet DesktopServices::captureScreenBitmap()
{
    return encodeBitmapFile(captureScreen());
}

} // namespace platform::desktop
