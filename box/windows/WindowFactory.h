#pragma once
// Which object each of the box's windows is.
#include "box/windows/BoxWindow.h"

namespace box {

// Puts the object that `window` (just created from `layout`) is into the window's slot and returns
// it, not yet built; null when the slot could not take it.
BoxWindow* attachWindowObject(BoxShell& shell, Window window, const WindowTemplate& layout);

} // namespace box
