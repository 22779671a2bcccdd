#include "platform/crypto/CryptoEngine.h"

#include "platform/files/ProgramModule.h"

#include <cstdio>

namespace platform::crypto {
namespace {

CryptoEngine* loadModule()
{
    std::string why;
    if (auto* entry = reinterpret_cast<CryptoEngine* (*)()>(
            loadModuleEntry(MODULE_FILE_NAME, MODULE_BUILT_PATH, "nimdeskCryptoEngine", why)))
        return entry();
    std::fprintf(stderr, "secure connections and signatures are not available: the crypto module %s did not load%s\n",
        MODULE_FILE_NAME, why.c_str());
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
