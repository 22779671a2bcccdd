#pragma once
// Keys of the X11 keyboard as the window layer's virtual keys.
#include <cstdint>

namespace platform::present::gtk {

// The virtual key (VK_*, letters as capitals, digits as themselves) for a toolkit key value;
// 0 for keys the layer has no name for.
std::uint32_t virtualKeyFromKeyval(unsigned keyval);

} // namespace platform::present::gtk
