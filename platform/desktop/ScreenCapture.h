#pragma once
// The whole screen as a bitmap file, as the screenshot is first stored.
#include "base/Text.h"

namespace platform::desktop {

// The screen as the running desktop's presenter shows it, as the bytes of a 24-bit bitmap file;
// empty when no desktop runs or the screen cannot be read.
base::ByteSet captureScreenBitmap();

} // namespace platform::desktop
