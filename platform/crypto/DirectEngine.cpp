/*
 * Hands out the OpenSSL engine linked into the program; nothing is loaded at run time, so the
 * result is never null.
 */
#include "platform/crypto/OpenSslEngine.h"

namespace platform::crypto {

CryptoEngine* cryptoEngine() { return &openSslEngine(); }

} // namespace platform::crypto
