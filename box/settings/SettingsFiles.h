#pragma once
// Where the box keeps config.ini and user.ini: beside the program when the box may write there
// (a copy unpacked in the user's own folder), else in the user's configuration folder.
#include <string>

namespace box {

// `programDirectory` when it is writable, else `configHome` + "/nimdesk".
std::string chooseSettingsDirectory(const std::string& programDirectory, const std::string& configHome);

// The running box's settings folder (not created here: files appear on their first write).
std::string settingsDirectory();

// The switches file, settingsDirectory() + "/config.ini".
std::string configIniPath();

// The stored sign-in file, settingsDirectory() + "/user.ini".
std::string userIniPath();

} // namespace box
