#include "platform/files/ProgramModule.h"

#include "platform/files/ProgramDirectory.h"

#include <dlfcn.h>
#include <unistd.h>

namespace platform {

void* loadModuleEntry(const std::string& fileName, const std::string& builtPath, const char* entry, std::string& why)
{
    why.clear();
    for (const std::string& path : moduleCandidates(fileName, builtPath)) {
        if (access(path.c_str(), F_OK) != 0)
            continue;
        // Local, so the module's libraries do not stand in for anything the program binds later.
        if (void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
            if (void* function = dlsym(module, entry))
                return function;
        }
        why += std::string(" ") + dlerror();
    }
    if (why.empty())
        why = " (not found)";
    return nullptr;
}

} // namespace platform
