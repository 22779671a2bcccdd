#pragma once
// What the layer asks of the world outside its windows, through the presenter.
#include <string>

namespace platform::ui {

// Opens `utf8Address` in the user's browser; false when no desktop runs or it could not be started.
// The presenter decides what it accepts (the desktop one only http and https addresses).
bool openInBrowser(const std::string& utf8Address);

} // namespace platform::ui
