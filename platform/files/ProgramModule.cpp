#include "platform/files/ProgramModule.h"

#include "platform/files/ProgramDirectory.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>

namespace platform {

void* loadModuleEntry(const std::string& fileName, const std::string& builtPath, const char* entry, const char* withoutIt)
{
    std::string why;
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
    std::fprintf(stderr, "%s: the module %s did not load%s\n", withoutIt, fileName.c_str(), why.empty() ? " (not found)" : why.c_str());
    return nullptr;
}

} // namespace platform
