#pragma once
// The user's two switches on the settings strip: start at login ("autorun") and microblog
// reminders ("message"), kept in section "config" of config.ini.
#include "base/Text.h"
#include "box/settings/IniFile.h"
#include "platform/desktop/StartAtLogin.h"

#include <filesystem>
#include <functional>

namespace box {

// What a switch button shows: "1" is on, "0" is off, any other value read from the file is no
// state at all (the button gets no state picture and its toggle does nothing).
enum class SwitchState { On, Off, None };

SwitchState switchState(const base::Text& setting);

enum class ToggleOutcome {
    Switched,    // changed and saved; the success notice was shown
    NotSaved,    // changed for this run, but config.ini could not be written; the user was told
    EntryFailed, // the start-at-login entry could not be added or removed: nothing changed; the user was told
    NoState      // the setting is neither "0" nor "1": nothing was done and nothing shown
};

struct ToggleResult {
    ToggleOutcome outcome { ToggleOutcome::NoState };
    SwitchState state { SwitchState::None }; // the switch's state afterwards, for its pictures
};

// Shows one line in the notice bubble.
using ShowNotice = std::function<void(const base::Text&)>;

class SettingsSwitches {
public:
    // Reads both switches from `config` once: a missing or empty "autorun" is "0", a missing or
    // empty "message" is "1". The entry named "nimdesk" of `startAtLogin` starts `program`.
    SettingsSwitches(IniFile config, platform::desktop::StartAtLogin startAtLogin, std::filesystem::path program);

    // The running box's switches: config.ini in settingsDirectory(), the user's autostart folder
    // and the program file "nimdesk" in the program directory.
    static SettingsSwitches forRunningBox();

    const base::Text& autorunSetting() const { return m_autorunSetting; }
    const base::Text& reminderSetting() const { return m_reminderSetting; }

    // The value of `key` in section "config" of config.ini; empty when absent.
    base::Text ReadConfig(std::string_view key) const;
    // Writes `value` under `key` in section "config" of config.ini.
    IniWriteResult WriteConfig(std::string_view key, std::string_view value) const;

    // Adds or removes the start-at-login entry and flips "autorun". When the entry cannot be
    // changed the switch stays as it was and the user is told so, instead of a success notice.
    ToggleResult ToggleAutorun(const ShowNotice& showNotice);

    // Flips "message".
    ToggleResult ToggleReminders(const ShowNotice& showNotice);

private:
    ToggleResult store(base::Text& setting, std::string_view key, const char* value, const base::Text& successNotice, const ShowNotice& showNotice);

    IniFile m_config;
    platform::desktop::StartAtLogin m_startAtLogin;
    std::filesystem::path m_program;
    base::Text m_autorunSetting;
    base::Text m_reminderSetting;
};

} // namespace box
