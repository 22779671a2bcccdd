#include "platform/crypto/CryptoEngine.h"

#include "platform/files/ProgramModule.h"

namespace platform::crypto {

CryptoEngine* cryptoEngine()
{
    // Loaded once, by whichever thread asks first; the others wait for it.
    static CryptoEngine* const engine = [] {
        auto* entry = reinterpret_cast<CryptoEngine* (*)()>(loadModuleEntry(
            MODULE_FILE_NAME, MODULE_BUILT_PATH, "nimdeskCryptoEngine", "secure connections and signatures are not available"));
        return entry ? entry() : nullptr;
    }();
    return engine;
}

} // namespace platform::crypto
