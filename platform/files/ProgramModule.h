#pragma once
// Modules of the program: libraries loaded when first needed instead of at start.
#include <string>

namespace platform {

// Loads the module called `fileName` (looked for as moduleCandidates says) and returns its
// function `entry`. A loaded module stays loaded for the rest of the run. Null when no candidate
// loads or has it: then "<withoutIt>: the module <fileName> did not load" and the reasons are
// printed on standard error.
void* loadModuleEntry(const std::string& fileName, const std::string& builtPath, const char* entry, const char* withoutIt);

} // namespace platform
