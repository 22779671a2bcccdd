#pragma once
#include <string>

namespace platform {

// The directory that holds the running program's executable, without a trailing separator.
// Empty when it cannot be found.
std::string programDirectory();

// The running program's executable, as an absolute path; empty when it cannot be found.
std::string programPath();

} // namespace platform
