#include "microblog/Digest.h"

#include <openssl/core_names.h>
#include <openssl/evp.h>

#include <array>
#include <memory>

namespace microblog {
namespace {

// Algorithms are looked up once: a lookup per request would cost more than the digest itself.
const EVP_MD* md5Algorithm()
{
    static const std::unique_ptr<EVP_MD, decltype(&EVP_MD_free)> algorithm(EVP_MD_fetch(nullptr, "MD5", nullptr), EVP_MD_free);
    return algorithm.get();
}

EVP_MAC* hmacAlgorithm()
{
    static const std::unique_ptr<EVP_MAC, decltype(&EVP_MAC_free)> algorithm(EVP_MAC_fetch(nullptr, "HMAC", nullptr), EVP_MAC_free);
    return algorithm.get();
}

// One context per thread, set up again for every digest.
EVP_MD_CTX* digestContext()
{
    thread_local const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    return context.get();
}

EVP_MAC_CTX* macContext()
{
    thread_local const std::unique_ptr<EVP_MAC_CTX, decltype(&EVP_MAC_CTX_free)> context(
        hmacAlgorithm() ? EVP_MAC_CTX_new(hmacAlgorithm()) : nullptr, EVP_MAC_CTX_free);
    return context.get();
}

} // namespace

base::Text md5Hex(const base::Text& text)
{
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest {};
    unsigned int length = 0;
    EVP_MD_CTX* context = digestContext();
    if (!md5Algorithm() || !context || EVP_DigestInit_ex(context, md5Algorithm(), nullptr) != 1
        || EVP_DigestUpdate(context, text.data(), text.size()) != 1 || EVP_DigestFinal_ex(context, digest.data(), &length) != 1)
        return {};
    static constexpr char kHex[] = "0123456789abcdef";
    base::Text hex(length * 2, '0');
    for (unsigned int i = 0; i < length; ++i) {
        hex[2 * i] = kHex[digest[i] >> 4];
        hex[2 * i + 1] = kHex[digest[i] & 0x0F];
    }
    return hex;
}

base::Text hmacSha1Base64(const base::Text& key, const base::Text& data)
{
    EVP_MAC_CTX* context = macContext();
    char digestName[] = "SHA1";
    const OSSL_PARAM parameters[] = {
        OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digestName, 0),
        OSSL_PARAM_construct_end(),
    };
    std::array<unsigned char, EVP_MAX_MD_SIZE> mac {};
    std::size_t length = 0;
    // An empty key still needs a non-null pointer, or the context would keep the previous key.
    static const unsigned char kNoKey = 0;
    const auto* keyBytes = key.empty() ? &kNoKey : reinterpret_cast<const unsigned char*>(key.data());
    if (!context || EVP_MAC_init(context, keyBytes, key.size(), parameters) != 1
        || EVP_MAC_update(context, reinterpret_cast<const unsigned char*>(data.data()), data.size()) != 1
        || EVP_MAC_final(context, mac.data(), &length, mac.size()) != 1)
        return {};
    std::array<unsigned char, 4 * ((EVP_MAX_MD_SIZE + 2) / 3) + 1> encoded {};
    const int written = EVP_EncodeBlock(encoded.data(), mac.data(), static_cast<int>(length));
    return base::Text(reinterpret_cast<const char*>(encoded.data()), static_cast<std::size_t>(written));
}

} // namespace microblog
