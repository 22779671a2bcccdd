#pragma once
// What the shell keeps for the whole run, in one place owned by the program (BoxShell).
#include "base/Text.h"

#include <map>
#include <string>

namespace box {

struct ShellState {
    // The primary screen's size, read when the bar is created.
    int screenWidth { 0 };
    int screenHeight { 0 };
    // The user's two switches as read from the settings.
    int autorunSetting { 0 };
    int reminderSetting { 0 };
    // 1 keeps the bar on screen (the pin button; sign-in and sign-out for their duration).
    int pinned { 0 };
    // The station playing in the player window, 0 when none.
    int currentStation { 0 };
    // What a share sends along.
    base::Text shareText;
    base::Text sharePicture;
    // Ticks of the notice bubble since its notice was posted.
    int noticeTicks { 0 };
    // The last status text of each web window that keeps one, by window name; outlives the windows.
    std::map<std::string, base::Text, std::less<>> rememberedAddresses;
};

} // namespace box
