#pragma once
// Modules of the program: libraries loaded when first needed instead of at start.
#include <string>

namespace platform {

// Loads the module called `fileName` (looked for as moduleCandidates says) and returns its
// function `entry`; null when no candidate loads or has it, with the reasons in `why`. A loaded
// module stays loaded for the rest of the run.
void* loadModuleEntry(const std::string& fileName, const std::string& builtPath, const char* entry, std::string& why);

} // namespace platform
