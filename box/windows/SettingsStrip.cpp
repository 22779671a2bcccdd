/*
 * Places the strip from the main bar's rect when it loads and keeps its two switch buttons'
 * pictures in step with the settings. created() shows the current states; clicked() toggles one
 * and shows the state the toggle returns. The third button opens the vendor page in the browser.
 */
#include "box/windows/SettingsStrip.h"

#include "base/ServiceSettings.h"
#include "box/shell/BoxShell.h"
#include "box/shell/DockRules.h"
#include "platform/ui/Shell.h"

namespace box {

void SettingsStrip::created()
{
    if (const BoxWindow* bar = shell().window("MainBar"))
        moveTo(settingsStripPlace(bar->rect(), rect().height()));
    // Without settings in the shell's state, the two switches keep their template pictures, and
    // their clicks do nothing.
    if (const auto& settings = shell().state().settings) {
        showLook(StripButton::Autorun, switchState(settings->autorunSetting()));
        showLook(StripButton::Reminders, switchState(settings->reminderSetting()));
    }
    showLook(StripButton::VendorPage, SwitchState::None);
}

void SettingsStrip::clicked(std::string_view control)
{
    auto& settings = shell().state().settings;
    const ShowNotice notice = [this](const base::Text& text) { shell().ShowNotice(text); };
    if (control == "按钮1" && settings)
        showLook(StripButton::Autorun, settings->ToggleAutorun(notice).state);
    else if (control == "按钮2" && settings)
        showLook(StripButton::Reminders, settings->ToggleReminders(notice).state);
    else if (control == "按钮3")
        platform::ui::openInBrowser(base::serviceSetting("vendor_weibo"));
}

void SettingsStrip::showLook(StripButton button, SwitchState state)
{
    const std::optional<StripButtonLook> look = stripButtonLook(button, state);
    // A button and state with no look leave the pictures as they are.
    if (!look)
        return;
    const std::string_view control = button == StripButton::Autorun ? "按钮1"
        : button == StripButton::Reminders                          ? "按钮2"
                                                                    : "按钮3";
    setButtonPictures(control, look->normalPicture, look->hoverPicture);
}

} // namespace box
