#pragma once
// What the shell keeps for the whole run, in one place owned by the program (BoxShell).
#include "base/Text.h"
#include "box/catalogue/StationPlayer.h"
#include "box/settings/SettingsSwitches.h"
#include "box/share/ShareContent.h"

#include <map>
#include <optional>
#include <string>

namespace box {

struct ShellState {
    // The primary screen's size, read when the bar is created.
    int screenWidth { 0 };
    int screenHeight { 0 };
    // The user's two switches (autorunSetting, reminderSetting), read when the bar is created.
    std::optional<SettingsSwitches> settings;
    // 1 keeps the bar on screen (the pin button; sign-in and sign-out for their duration).
    int pinned { 0 };
    // The bar's player and the station opened last (currentStation).
    StationPlayer player;
    // What a share sends along: the text and picture of the page opened last.
    ShareContent share;
    // Ticks of the notice bubble since its notice was posted.
    int noticeTicks { 0 };
    // The last status text of each web window that keeps one, by window name; outlives the windows.
    std::map<std::string, base::Text, std::less<>> rememberedAddresses;
};

} // namespace box
