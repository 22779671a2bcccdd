#include "box/settings/SettingsSwitches.h"

#include "base/GbkLiteral.h"
#include "box/settings/SettingsFiles.h"
#include "box/shell/PaddedNotice.h"
#include "platform/files/ProgramDirectory.h"

namespace box {
namespace {

constexpr const char* kSection = "config";
constexpr const char* kEntryName = "nimdesk";

base::Text orDefault(base::Text value, const char* fallback)
{
    return value.empty() ? base::Text(fallback) : value;
}

} // namespace

SwitchState switchState(const base::Text& setting)
{
    if (setting == "1")
        return SwitchState::On;
    if (setting == "0")
        return SwitchState::Off;
    return SwitchState::None;
}

SettingsSwitches::SettingsSwitches(IniFile config, platform::desktop::StartAtLogin startAtLogin, std::filesystem::path program)
    : m_config(std::move(config))
    , m_startAtLogin(std::move(startAtLogin))
    , m_program(std::move(program))
    , m_autorunSetting(orDefault(ReadConfig("autorun"), "0"))
    , m_reminderSetting(orDefault(ReadConfig("message"), "1"))
{
}

SettingsSwitches SettingsSwitches::forRunningBox()
{
    return SettingsSwitches(IniFile(configIniPath()), platform::desktop::StartAtLogin::forCurrentUser(),
        std::filesystem::path(platform::programDirectory()) / kEntryName);
}

base::Text SettingsSwitches::ReadConfig(std::string_view key) const
{
    return m_config.read(kSection, key);
}

IniWriteResult SettingsSwitches::WriteConfig(std::string_view key, std::string_view value) const
{
    return m_config.write(kSection, key, value);
}

ToggleResult SettingsSwitches::store(base::Text& setting, std::string_view key, const char* value, const base::Text& successNotice, const ShowNotice& showNotice)
{
    setting = value;
    // As before, the switch keeps its new value for this run even when the file refuses it; the
    // user learns that it will not survive a restart.
    if (!WriteConfig(key, value)) {
        showNotice(paddedNotice("设置已生效，但无法保存！"_gbk, 13, 6));
        return {ToggleOutcome::NotSaved, switchState(setting)};
    }
    showNotice(successNotice);
    return {ToggleOutcome::Switched, switchState(setting)};
}

ToggleResult SettingsSwitches::ToggleAutorun(const ShowNotice& showNotice)
{
    switch (switchState(m_autorunSetting)) {
    case SwitchState::On:
        if (!m_startAtLogin.remove(kEntryName)) {
            showNotice(paddedNotice("取消开机自启动失败！"_gbk, 14, 7));
            return {ToggleOutcome::EntryFailed, SwitchState::On};
        }
        return store(m_autorunSetting, "autorun", "0", paddedNotice("取消开机自启动成功！"_gbk, 14, 7), showNotice);
    case SwitchState::Off:
        if (!m_startAtLogin.add(kEntryName, m_program)) {
            showNotice(paddedNotice("开机自启动设置失败！"_gbk, 14, 7));
            return {ToggleOutcome::EntryFailed, SwitchState::Off};
        }
        return store(m_autorunSetting, "autorun", "1", paddedNotice("开机自启动设置成功！"_gbk, 14, 7), showNotice);
    case SwitchState::None:
        break;
    }
    return {};
}

ToggleResult SettingsSwitches::ToggleReminders(const ShowNotice& showNotice)
{
    switch (switchState(m_reminderSetting)) {
    case SwitchState::On:
        return store(m_reminderSetting, "message", "0", paddedNotice("成功关闭微博消息提醒！"_gbk, 14, 7), showNotice);
    case SwitchState::Off:
        return store(m_reminderSetting, "message", "1", paddedNotice("成功设置微博消息提醒！"_gbk, 14, 7), showNotice);
    case SwitchState::None:
        break;
    }
    return {};
}

} // namespace box
