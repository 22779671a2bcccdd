/*
 * Implements the crypto engine over OpenSSL's fetch-based provider API. MD5 and HMAC-SHA1 run on
 * algorithms fetched once and on per-thread contexts that are set up again for each call. Ed25519
 * verification and Base64 use one-shot calls, and TLS is passed on to the session functions
 * declared in the engine header. Every library failure becomes an empty optional or false rather
 * than an exception. openSslEngine returns one shared instance.
 */
#include "platform/crypto/OpenSslEngine.h"

#include <openssl/core_names.h>
#include <openssl/evp.h>

#include <climits>

namespace platform::crypto {
namespace {

// Algorithms are looked up once: a lookup per digest would cost more than the digest itself.
const EVP_MD* md5Algorithm()
{
    // A failed fetch stores null, and md5 then refuses every call instead of fetching again.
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
    // thread_local gives each thread its own context, so concurrent digests never share state; the
    // context is freed when its thread ends.
    thread_local const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    return context.get();
}

EVP_MAC_CTX* macContext()
{
    // The context is bound to the HMAC algorithm when it is created; if the fetch failed, it stays
    // null and hmacSha1 refuses.
    thread_local const std::unique_ptr<EVP_MAC_CTX, decltype(&EVP_MAC_CTX_free)> context(
        hmacAlgorithm() ? EVP_MAC_CTX_new(hmacAlgorithm()) : nullptr, EVP_MAC_CTX_free);
    return context.get();
}

class OpenSslEngine final : public CryptoEngine {
public:
    std::optional<std::array<std::uint8_t, 16>> md5(std::span<const std::uint8_t> bytes) override
    {
        std::array<std::uint8_t, 16> digest {};
        unsigned int length = 0;
        EVP_MD_CTX* context = digestContext();
        // The checks run left to right and stop at the first failure; a digest length other than
        // 16 also counts as failure.
        if (!md5Algorithm() || !context || EVP_DigestInit_ex(context, md5Algorithm(), nullptr) != 1
            || EVP_DigestUpdate(context, bytes.data(), bytes.size()) != 1 || EVP_DigestFinal_ex(context, digest.data(), &length) != 1
            || length != digest.size())
            return std::nullopt;
        return digest;
    }

    std::optional<std::array<std::uint8_t, 20>> hmacSha1(std::span<const std::uint8_t> key, std::span<const std::uint8_t> data) override
    {
        EVP_MAC_CTX* context = macContext();
        // A writable array, because OSSL_PARAM_construct_utf8_string takes a non-const pointer;
        // the size 0 lets the library measure the string.
        char digestName[] = "SHA1";
        const OSSL_PARAM parameters[] = {
            OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digestName, 0),
            OSSL_PARAM_construct_end(),
        };
        std::array<std::uint8_t, 20> mac {};
        std::size_t length = 0;
        // An empty key still needs a non-null pointer, or the context would keep the previous key.
        static const std::uint8_t kNoKey = 0;
        // mac.size() bounds what EVP_MAC_final may write, and only a 20-byte result is accepted.
        if (!context || EVP_MAC_init(context, key.empty() ? &kNoKey : key.data(), key.size(), parameters) != 1
            || EVP_MAC_update(context, data.data(), data.size()) != 1 || EVP_MAC_final(context, mac.data(), &length, mac.size()) != 1
            || length != mac.size())
            return std::nullopt;
        return mac;
    }

    bool verifyEd25519(const std::array<std::uint8_t, 32>& publicKey, const std::array<std::uint8_t, 64>& signature,
        std::string_view message) override
    {
        // The raw 32 bytes are wrapped as an Ed25519 key, and a null result means they were
        // refused. Ed25519 takes no separate digest, hence the null digest and the one-shot
        // verify.
        std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
            EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, publicKey.data(), publicKey.size()), EVP_PKEY_free);
        std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
        if (!key || !context || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1)
            return false;
        // EVP_DigestVerify returns 1 only for a good signature; 0 and negative errors both give
        // false.
        return EVP_DigestVerify(context.get(), signature.data(), signature.size(),
                   reinterpret_cast<const unsigned char*>(message.data()), message.size())
            == 1;
    }

    std::string encodeBase64(std::span<const std::uint8_t> bytes) override
    {
        // Four characters for each started group of three bytes, plus one for the terminator
        // EVP_EncodeBlock writes. Example: 5 bytes give (5+2)/3*4+1 = 9 bytes of room, and 8
        // characters are written.
        std::string encoded((bytes.size() + 2) / 3 * 4 + 1, '\0');
        const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()), bytes.data(), static_cast<int>(bytes.size()));
        // The terminator is cut off, so the string holds exactly the characters written.
        encoded.resize(written > 0 ? static_cast<std::size_t>(written) : 0);
        return encoded;
    }

    std::optional<std::vector<std::uint8_t>> decodeBase64Groups(std::string_view text) override
    {
        // EVP_DecodeBlock takes an int length, so longer text is refused before the cast.
        if (text.size() > INT_MAX)
            return std::nullopt;
        // Three bytes per four characters, plus slack. Example: 8 characters give room for 9
        // bytes; EVP_DecodeBlock returns 6, counting the zero bytes that stand for padding, and
        // the vector is cut to that.
        std::vector<std::uint8_t> decoded(text.size() / 4 * 3 + 3);
        const int length = EVP_DecodeBlock(decoded.data(), reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
        if (length < 0)
            return std::nullopt;
        decoded.resize(static_cast<std::size_t>(length));
        return decoded;
    }

    std::unique_ptr<TlsRecords> tlsClient(const std::string& hostName, const std::string& trustedFile, std::string& why) override
    {
        return openSslTlsClient(hostName, trustedFile, why);
    }

    std::unique_ptr<TlsRecords> tlsServer(const std::string& certificateFile, const std::string& keyFile, std::string& why) override
    {
        return openSslTlsServer(certificateFile, keyFile, why);
    }
};

} // namespace

CryptoEngine& openSslEngine()
{
    // A function-local static, built once on first use even when several threads ask at the same
    // time.
    static OpenSslEngine engine;
    return engine;
}

} // namespace platform::crypto
