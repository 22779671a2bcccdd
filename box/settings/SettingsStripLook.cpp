#include "box/settings/SettingsStripLook.h"

#include "base/GbkLiteral.h"

namespace box {

std::optional<StripButtonLook> stripButtonLook(StripButton button, SwitchState state)
{
    if (button == StripButton::VendorPage)
        return StripButtonLook {"settingsstrip_button3_normal.png", "settingsstrip_button3_over.png", "官方微博"_gbk};
    if (state == SwitchState::None)
        return std::nullopt;
    const bool on = state == SwitchState::On;
    const std::string picture = std::string(button == StripButton::Autorun ? "settingsstrip_button1" : "settingsstrip_button2") + (on ? "_on.png" : "_off.png");
    // One picture per state: the switch's state is what the pointer should see, hovered or not.
    if (button == StripButton::Autorun)
        return StripButtonLook {picture, picture, on ? "开机自启动：开"_gbk : "开机自启动：关"_gbk};
    return StripButtonLook {picture, picture, on ? "微博消息提醒：开"_gbk : "微博消息提醒：关"_gbk};
}

} // namespace box
