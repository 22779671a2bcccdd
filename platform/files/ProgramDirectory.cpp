#include "platform/files/ProgramDirectory.h"

#include "base/ProgramFolder.h"

#include <climits>
#include <unistd.h>

namespace platform {

std::string programPath()
{
    char buffer[PATH_MAX];
    ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer);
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
    return path.substr(0, slash == 0 ? 1 : slash);
}

} // namespace platform

std::string base::programFolder()
{
    return platform::programDirectory();
}
