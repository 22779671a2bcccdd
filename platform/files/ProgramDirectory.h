#pragma once
#include <string>
#include <vector>

namespace platform {

// The directory that holds the running program's executable, without a trailing separator.
// Empty when it cannot be found.
std::string programDirectory();

// The running program's executable, as an absolute path; empty when it cannot be found.
std::string programPath();

// Where a module of the program called `fileName` may be, in the order to try: beside the
// program, then `builtPath`, where the build put it (so a program run from the build tree finds it).
std::vector<std::string> moduleCandidates(const std::string& fileName, const std::string& builtPath);

// The current user's configuration folder: $XDG_CONFIG_HOME when it is an absolute path, else
// $HOME/.config. Not created here.
std::string userConfigDirectory();

// True when `directory` exists and this process may create files in it.
bool isWritableDirectory(const std::string& directory);

} // namespace platform
