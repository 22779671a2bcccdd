/*
 * Finds the running executable through the /proc/self/exe link and derives from it the directory
 * beside it and the places to look for a module. It also answers the user's configuration folder
 * and whether a directory can take new files, and base::programFolder gives the same directory.
 */
#include "platform/files/ProgramDirectory.h"

#include "base/ProgramFolder.h"

#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

std::string programPath()
{
    char buffer[PATH_MAX];
    ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer);
    // readlink adds no terminator and does not report cutting a long path, so a result that fills
    // the buffer is taken as not found.
    if (length <= 0 || static_cast<size_t>(length) >= sizeof buffer)
        return {};
    return std::string(buffer, static_cast<size_t>(length));
}

std::string programDirectory()
{
    std::string path = programPath();
    auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return {};
    // A slash at index 0 is kept, so "/prog" gives "/" rather than an empty string.
    return path.substr(0, slash == 0 ? 1 : slash);
}

std::vector<std::string> moduleCandidates(const std::string& fileName, const std::string& builtPath)
{
    std::vector<std::string> candidates;
    if (const std::string directory = programDirectory(); !directory.empty())
        candidates.push_back(directory + "/" + fileName);
    candidates.push_back(builtPath);
    return candidates;
}

std::string userConfigDirectory()
{
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config == '/')
        return config;
    const char* home = std::getenv("HOME");
    return std::string(home ? home : "") + "/.config";
}

bool isWritableDirectory(const std::string& directory)
{
    struct stat status {};
    return !directory.empty() && ::stat(directory.c_str(), &status) == 0 && S_ISDIR(status.st_mode)
        && ::access(directory.c_str(), W_OK | X_OK) == 0;
}

} // namespace platform

std::string base::programFolder()
{
    return platform::programDirectory();
}
