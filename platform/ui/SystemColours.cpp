#include "platform/ui/SystemColours.h"

namespace platform::ui {

ColorRef getSysColor(int index)
{
    // The classic light scheme: the pictures and the skin were drawn against these.
    switch (index) {
    case COLOR_WINDOW:
        return 0xFFFFFF;
    case COLOR_BTNFACE:
        return 0xF0F0F0;
    case COLOR_BTNSHADOW:
        return 0xA0A0A0;
    case COLOR_GRAYTEXT:
        return 0x6D6D6D;
    case COLOR_WINDOWTEXT:
    case COLOR_BTNTEXT:
    default:
        return 0x000000;
    }
}

} // namespace platform::ui
