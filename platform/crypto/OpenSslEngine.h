#pragma once
// The engine over OpenSSL, linked into a program or built into the loadable module.
#include "platform/crypto/CryptoEngine.h"

namespace platform::crypto {

CryptoEngine& openSslEngine();

// TLS sessions over OpenSSL (OpenSslTls.cpp).
std::unique_ptr<TlsRecords> openSslTlsClient(const std::string& hostName, const std::string& trustedFile, std::string& why);
std::unique_ptr<TlsRecords> openSslTlsServer(const std::string& certificateFile, const std::string& keyFile, std::string& why);

} // namespace platform::crypto
