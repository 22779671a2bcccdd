#include "box/settings/SettingsFiles.h"

#include "platform/files/ProgramDirectory.h"

namespace box {

std::string chooseSettingsDirectory(const std::string& programDirectory, const std::string& configHome)
{
    if (platform::isWritableDirectory(programDirectory))
        return programDirectory;
    return configHome + "/nimdesk";
}

std::string settingsDirectory()
{
    return chooseSettingsDirectory(platform::programDirectory(), platform::userConfigDirectory());
}

std::string configIniPath()
{
    return settingsDirectory() + "/config.ini";
}

std::string userIniPath()
{
    return settingsDirectory() + "/user.ini";
}

} // namespace box
