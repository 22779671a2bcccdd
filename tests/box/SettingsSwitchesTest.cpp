/*
 * Tests SettingsSwitches, which toggle the autorun and message keys in config.ini, add or remove
 * the "nimdesk" start-at-login entry, report each change through a ShowNotice sink and return an
 * outcome and state. Installation lays out a temporary folder with config.ini, the program file
 * and an autostart folder. Each switches() call builds a new SettingsSwitches over that file,
 * standing for a new run that reads what earlier toggles wrote. Values other than "0" and "1" give
 * no state and block toggles, and an unwritable config keeps the change in memory only. The last
 * test checks which picture and caption stripButtonLook gives each button state.
 */
#include "box/settings/SettingsStripLook.h"
#include "box/settings/SettingsSwitches.h"
#include "base/GbkLiteral.h"
#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

using namespace box;

namespace {

std::string readText(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

base::Text padded(const base::Text& text)
{
    // Success notices are padded with 14 spaces before and 7 after.
    return base::Text(14, ' ') + text + base::Text(7, ' ');
}

// A box installed in a folder of its own, its user's autostart folder beside it.
struct Installation {
    TemporaryDirectory root;
    std::vector<base::Text> notices;

    std::filesystem::path config() const { return root.path() / "config.ini"; }
    std::filesystem::path program() const { return root.path() / "nimdesk"; }
    platform::desktop::StartAtLogin startAtLogin() const { return platform::desktop::StartAtLogin(root.path() / "autostart"); }
    // The sink captures this, so the Installation must outlive every SettingsSwitches that calls
    // it.
    ShowNotice noticeSink()
    {
        return [this](const base::Text& text) { notices.push_back(text); };
    }
    // Taking the program path lets a test point the entry at a file that does not exist.
    SettingsSwitches switches(const std::filesystem::path& program) const
    {
        return SettingsSwitches(IniFile(config().string()), startAtLogin(), program);
    }
    SettingsSwitches switches() const { return switches(program()); }
    // Creates the program file so the start-at-login entry has something to point to.
    void installProgram() const { std::ofstream(program()) << "#!/bin/sh\n"; }
};

} // namespace

TEST(SettingsSwitches, DefaultsLiveInMemoryAndTheFileAppearsWithTheFirstToggle)
{
    Installation box;
    SettingsSwitches switches = box.switches();
    // Without a file the defaults are autorun "0" and message "1", and reading them creates
    // nothing.
    EXPECT_EQ(switches.autorunSetting(), "0");
    EXPECT_EQ(switches.reminderSetting(), "1");
    EXPECT_FALSE(std::filesystem::exists(box.config()));

    const ToggleResult off = switches.ToggleReminders(box.noticeSink());
    EXPECT_EQ(off.outcome, ToggleOutcome::Switched);
    EXPECT_EQ(off.state, SwitchState::Off);
    // The first toggle creates the file holding only the changed key under [config].
    EXPECT_EQ(readText(box.config()), "[config]\nmessage=0\n");
    EXPECT_EQ(switches.ToggleReminders(box.noticeSink()).state, SwitchState::On);
    EXPECT_EQ(box.notices, (std::vector<base::Text> {padded("成功关闭微博消息提醒！"_gbk), padded("成功设置微博消息提醒！"_gbk)}));
    EXPECT_EQ(box.switches().reminderSetting(), "1") << "a new run reads what the toggle wrote";
}

TEST(SettingsSwitches, AutorunAddsAndRemovesTheStartAtLoginEntry)
{
    Installation box;
    box.installProgram();
    SettingsSwitches switches = box.switches();
    // Turning autorun on adds an entry named "nimdesk" and saves autorun=1.
    EXPECT_EQ(switches.ToggleAutorun(box.noticeSink()).outcome, ToggleOutcome::Switched);
    EXPECT_TRUE(box.startAtLogin().contains("nimdesk"));
    EXPECT_EQ(switches.autorunSetting(), "1");
    EXPECT_EQ(readText(box.config()), "[config]\nautorun=1\n");

    // A new run reads autorun=1 and turns it off, removing the entry and saving autorun=0 in
    // place.
    EXPECT_EQ(box.switches().ToggleAutorun(box.noticeSink()).state, SwitchState::Off) << "a later run turns it off";
    EXPECT_FALSE(box.startAtLogin().contains("nimdesk"));
    EXPECT_EQ(readText(box.config()), "[config]\nautorun=0\n");
    EXPECT_EQ(box.notices, (std::vector<base::Text> {padded("开机自启动设置成功！"_gbk), padded("取消开机自启动成功！"_gbk)}));
}

TEST(SettingsSwitches, AFailingStartAtLoginEntryIsReportedAndChangesNothing)
{
    Installation box;
    // Adding: the program file is not where the entry would point.
    SettingsSwitches switches = box.switches(box.root.path() / "nimdesk.renamed");
    const ToggleResult add = switches.ToggleAutorun(box.noticeSink());
    EXPECT_EQ(add.outcome, ToggleOutcome::EntryFailed);
    EXPECT_EQ(add.state, SwitchState::Off);
    EXPECT_EQ(switches.autorunSetting(), "0");
    EXPECT_FALSE(std::filesystem::exists(box.config()));

    // Removing: something the entry's name stands for cannot be deleted.
    std::ofstream(box.config()) << "[config]\nautorun=1\n";
    // A folder with content at the entry's path cannot be deleted, so removing fails and the
    // switch stays On with the file untouched.
    std::filesystem::create_directories(box.startAtLogin().entryPath("nimdesk") / "stuck");
    SettingsSwitches on = box.switches();
    const ToggleResult remove = on.ToggleAutorun(box.noticeSink());
    EXPECT_EQ(remove.outcome, ToggleOutcome::EntryFailed);
    EXPECT_EQ(remove.state, SwitchState::On);
    EXPECT_EQ(on.autorunSetting(), "1");
    EXPECT_EQ(readText(box.config()), "[config]\nautorun=1\n");
    EXPECT_EQ(box.notices, (std::vector<base::Text> {padded("开机自启动设置失败！"_gbk), padded("取消开机自启动失败！"_gbk)}));
}

TEST(SettingsSwitches, OtherValuesShowNoStateAndTheirTogglesDoNothing)
{
    Installation box;
    box.installProgram();
    // Values outside "0" and "1" give SwitchState::None: both toggles return NoState, send no
    // notice, add no entry and keep the values and file as they were.
    const std::string text = "[config]\nautorun=yes\nmessage=2\n";
    std::ofstream(box.config()) << text;
    SettingsSwitches switches = box.switches();
    EXPECT_EQ(switchState(switches.autorunSetting()), SwitchState::None);
    EXPECT_EQ(switches.ToggleAutorun(box.noticeSink()).outcome, ToggleOutcome::NoState);
    EXPECT_EQ(switches.ToggleReminders(box.noticeSink()).outcome, ToggleOutcome::NoState);
    EXPECT_EQ(switches.autorunSetting(), "yes");
    EXPECT_EQ(switches.reminderSetting(), "2");
    EXPECT_TRUE(box.notices.empty());
    EXPECT_FALSE(box.startAtLogin().contains("nimdesk"));
    EXPECT_EQ(readText(box.config()), text);
}

TEST(SettingsSwitches, AnUnwritableConfigKeepsTheSwitchForThisRunAndSaysSo)
{
    Installation box;
    // config.ini is a folder, so it reads as empty and the reminders default to "1".
    std::filesystem::create_directories(box.config() / "not a file");
    SettingsSwitches switches = box.switches();
    EXPECT_EQ(switches.reminderSetting(), "1") << "an unreadable file reads as empty";
    const ToggleResult result = switches.ToggleReminders(box.noticeSink());
    // The toggle takes effect in memory ("0") but reports NotSaved, with a different notice padded
    // 13 and 6, and the folder stays.
    EXPECT_EQ(result.outcome, ToggleOutcome::NotSaved);
    EXPECT_EQ(switches.reminderSetting(), "0");
    EXPECT_EQ(box.notices, std::vector<base::Text> {base::Text(13, ' ') + "设置已生效，但无法保存！"_gbk + base::Text(6, ' ')});
    EXPECT_TRUE(std::filesystem::is_directory(box.config() / "not a file"));
}

TEST(SettingsStripLook, EachSwitchStateHasItsPicturesAndNoStateHasNone)
{
    struct Case {
        StripButton button;
        SwitchState state;
        const char* picture;
    } cases[] = {
        {StripButton::Autorun, SwitchState::On, "settingsstrip_button1_on.png"},
        {StripButton::Autorun, SwitchState::Off, "settingsstrip_button1_off.png"},
        {StripButton::Reminders, SwitchState::On, "settingsstrip_button2_on.png"},
        {StripButton::Reminders, SwitchState::Off, "settingsstrip_button2_off.png"},
        {StripButton::VendorPage, SwitchState::None, "settingsstrip_button3_normal.png"},
    };
    for (const Case& c : cases) {
        const auto look = stripButtonLook(c.button, c.state);
        ASSERT_TRUE(look) << c.picture;
        EXPECT_EQ(look->normalPicture, c.picture);
        EXPECT_FALSE(look->caption.empty());
    }
    // A state of None gives the two switch buttons no look at all.
    EXPECT_FALSE(stripButtonLook(StripButton::Autorun, SwitchState::None));
    EXPECT_FALSE(stripButtonLook(StripButton::Reminders, SwitchState::None));
    // On and off captions differ, so the caption alone shows the current state.
    EXPECT_NE(stripButtonLook(StripButton::Autorun, SwitchState::On)->caption, stripButtonLook(StripButton::Autorun, SwitchState::Off)->caption);
}
