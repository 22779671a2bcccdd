/*
 * Computes MD5 as lower-case hex and HMAC-SHA1 as Base64, through the program-wide crypto engine
 * fetched on each call. A null engine or a digest that yields nothing gives empty text rather than
 * an error, so callers must read an empty result as failure.
 */
#include "microblog/Digest.h"

#include "base/Hex.h"
#include "platform/crypto/CryptoEngine.h"

#include <span>

namespace microblog {
namespace {

std::span<const std::uint8_t> bytesOf(const base::Text& text)
{
    // Views the text's bytes in place, without copying them.
    return { reinterpret_cast<const std::uint8_t*>(text.data()), text.size() };
}

} // namespace

base::Text md5Hex(const base::Text& text)
{
    platform::crypto::CryptoEngine* engine = platform::crypto::cryptoEngine();
    const auto digest = engine ? engine->md5(bytesOf(text)) : std::nullopt;
    return digest ? base::lowerHex(*digest) : base::Text();
}

base::Text hmacSha1Base64(const base::Text& key, const base::Text& data)
{
    platform::crypto::CryptoEngine* engine = platform::crypto::cryptoEngine();
    const auto mac = engine ? engine->hmacSha1(bytesOf(key), bytesOf(data)) : std::nullopt;
    // engine is dereferenced only when mac holds a value, which needs a non-null engine.
    return mac ? engine->encodeBase64(*mac) : base::Text();
}

} // namespace microblog
