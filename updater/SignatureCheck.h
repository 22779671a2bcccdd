#pragma once
// Whether a downloaded program file is the one the vendor signed.
#include <string>
#include <string_view>

namespace updater {

// True when `signatureBase64` (64 bytes in standard Base64) is a valid Ed25519 signature of the
// exact bytes of the file at `path` under `publicKeyBase64` (the raw 32-byte key in standard
// Base64). False for anything malformed or missing, an empty key included. Reads the file in
// pieces, so memory does not grow with its size.
bool verifyFileSignature(const std::string& path, std::string_view signatureBase64, std::string_view publicKeyBase64);

} // namespace updater
