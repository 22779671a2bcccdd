/*
 * Verifies an Ed25519 signature over a file's whole content. The key and the signature are decoded
 * from strict Base64, then the file is read in 64 KiB blocks into an Ed25519Verifier, and the
 * verdict comes from finish(). Any decoding, opening or reading failure answers false.
 */
#include "updater/SignatureCheck.h"

#include "base/Text.h"
#include "platform/files/File.h"
#include "updater/Ed25519Verifier.h"

#include <algorithm>
#include <openssl/evp.h>
#include <optional>
#include <vector>

namespace updater {
namespace {

// Decodes standard Base64 of exactly `size` bytes (padding required); nothing otherwise.
template<std::size_t size>
std::optional<std::array<std::uint8_t, size>> decodeBase64(std::string_view text)
{
    // 32 bytes need 44 characters with one pad, and 64 bytes need 88 with two.
    constexpr std::size_t kEncodedSize = (size + 2) / 3 * 4;
    if (text.size() != kEncodedSize)
        return std::nullopt;
    std::vector<unsigned char> decoded(kEncodedSize / 4 * 3);
    int length = EVP_DecodeBlock(decoded.data(), reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    // EVP_DecodeBlock counts padding as zero bytes; the padding must be exactly what the size implies.
    std::size_t padding = kEncodedSize / 4 * 3 - size;
    // Requiring the exact decoded length also rejects EVP_DecodeBlock's -1 for bad characters; the
    // '=' tests then pin the padding to the final positions.
    if (length != static_cast<int>(decoded.size()) || std::count(text.end() - 2, text.end(), '=') != static_cast<long>(padding)
        || (padding == 1 && text[text.size() - 2] == '='))
        return std::nullopt;
    std::array<std::uint8_t, size> bytes {};
    std::copy_n(decoded.begin(), size, bytes.begin());
    return bytes;
}

} // namespace

bool verifyFileSignature(const std::string& path, std::string_view signatureBase64, std::string_view publicKeyBase64)
{
    auto publicKey = decodeBase64<32>(publicKeyBase64);
    auto signature = decodeBase64<64>(signatureBase64);
    if (!publicKey || !signature)
        return false;
    auto verifier = Ed25519Verifier::start(*publicKey, *signature);
    auto file = platform::files::File::open(path, platform::files::File::Mode::Read);
    if (!verifier || !file)
        return false;
    std::vector<std::uint8_t> buffer(64 * 1024);
    for (;;) {
        auto count = file->read(buffer);
        // A failed read gives false instead of a verdict on part of the file; a read of zero bytes
        // marks the end.
        if (!count)
            return false;
        if (*count == 0)
            break;
        verifier->update({buffer.data(), *count});
    }
    return verifier->finish();
}

} // namespace updater
