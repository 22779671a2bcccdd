#pragma once
#include <string>

namespace platform {

// The directory that holds the running program's executable, without a trailing separator.
// Empty when it cannot be found.
std::string programDirectory();

// The running program's executable, as an absolute path; empty when it cannot be found.
std::string programPath();

// The current user's configuration folder: $XDG_CONFIG_HOME when it is an absolute path, else
// $HOME/.config. Not created here.
std::string userConfigDirectory();

// True when `directory` exists and this process may create files in it.
bool isWritableDirectory(const std::string& directory);

} // namespace platform
