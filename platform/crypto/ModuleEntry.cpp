// The loadable module's one entry point: the engine over the library the module links.
#include "platform/crypto/OpenSslEngine.h"

extern "C" __attribute__((visibility("default"))) platform::crypto::CryptoEngine* nimdeskCryptoEngine()
{
    return &platform::crypto::openSslEngine();
}
