#pragma once
// The demo's skinned window: a banner, three tabs with a page each, skinned buttons and a status text.
#include "platform/ui/Types.h"

namespace demo {

// Makes the skin's resources and a skinned 520 x 380 window at (x, y) with three tabs, the first
// one selected. Null when the skin's pictures cannot be read.
platform::ui::Window buildSkinnedWindow(int x, int y);

} // namespace demo
