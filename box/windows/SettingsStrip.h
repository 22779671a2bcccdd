#pragma once
// The settings strip, flush with the bar's bottom: the start-at-login and reminder switches with
// the pictures of their state, and the vendor's microblog page.
#include "box/settings/SettingsSwitches.h"
#include "box/settings/SettingsStripLook.h"
#include "box/windows/BoxWindow.h"

namespace box {

class SettingsStrip final : public BoxWindow {
public:
    using BoxWindow::BoxWindow;

private:
    void created() override;
    void clicked(std::string_view control) override;
    void showLook(StripButton button, SwitchState state);
};

} // namespace box
