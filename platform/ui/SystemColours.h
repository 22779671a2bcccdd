#pragma once
// The system's colours by their classic index, as controls and skins fill with them.
#include "platform/ui/MessageData.h"

namespace platform::ui {

constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_WINDOWTEXT = 8;
constexpr int COLOR_BTNFACE = 15;
constexpr int COLOR_BTNSHADOW = 16;
constexpr int COLOR_GRAYTEXT = 17;
constexpr int COLOR_BTNTEXT = 18;

// The colour (0x00BBGGRR) of a COLOR_* index; 0 for an index it does not know.
ColorRef getSysColor(int index);

} // namespace platform::ui
