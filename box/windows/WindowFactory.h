#pragma once
// Which object each of the box's windows is.
#include "box/windows/BoxWindow.h"

#include <memory>
#include <string_view>

namespace box {

// A fresh, not yet loaded object for the window `name`; null when no template has that name.
std::unique_ptr<BoxWindow> makeWindow(BoxShell& shell, std::string_view name);

} // namespace box
