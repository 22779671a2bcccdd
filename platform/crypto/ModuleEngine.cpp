#include "platform/crypto/CryptoEngine.h"

#include "platform/files/ProgramDirectory.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>

namespace platform::crypto {
namespace {

constexpr const char* kModuleName = CRYPTO_MODULE_NAME;

CryptoEngine* loadModule()
{
    std::string reasons;
    for (const auto& path : moduleCandidates(kModuleName, CRYPTO_MODULE_BUILT)) {
        if (access(path.c_str(), F_OK) != 0)
            continue;
        // Never unloaded: the library keeps state of its own for the rest of the run.
        if (void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
            if (auto* entry = reinterpret_cast<CryptoEngine* (*)()>(dlsym(module, "nimdeskCryptoEngine")))
                return entry();
        }
        reasons += std::string(" ") + dlerror();
    }
    std::fprintf(stderr, "secure connections and signatures are not available: the crypto module %s did not load%s\n",
        kModuleName, reasons.empty() ? " (not found)" : reasons.c_str());
    return nullptr;
}

} // namespace

CryptoEngine* cryptoEngine()
{
    // Loaded once, by whichever thread asks first; the others wait for it.
    static CryptoEngine* const engine = loadModule();
    return engine;
}

} // namespace platform::crypto
