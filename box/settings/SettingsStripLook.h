#pragma once
// What the settings strip's buttons show in each state: the picture files (drawn by the asset
// generator) and the caption those pictures carry.
#include "base/Text.h"
#include "box/settings/SettingsSwitches.h"

#include <optional>
#include <string>

namespace box {

enum class StripButton {
    Autorun,    // 按钮1, 111 x 26
    Reminders,  // 按钮2, 130 x 26
    VendorPage  // 按钮3, 70 x 26: the vendor's microblog page
};

struct StripButtonLook {
    std::string normalPicture; // asset file name
    std::string hoverPicture;  // asset file name
    base::Text caption;        // the words drawn on the picture
};

// The look of a switch button in `state`; nothing for SwitchState::None (no state picture). The
// vendor-page button has one look whatever `state` says.
std::optional<StripButtonLook> stripButtonLook(StripButton button, SwitchState state);

} // namespace box
