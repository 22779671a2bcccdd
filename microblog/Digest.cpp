#include "microblog/Digest.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <array>

namespace microblog {

base::Text md5Hex(const base::Text& text)
{
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest {};
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest.data(), &length, EVP_md5(), nullptr) != 1)
        return {};
    static constexpr char kHex[] = "0123456789abcdef";
    base::Text hex;
    hex.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        hex.push_back(kHex[digest[i] >> 4]);
        hex.push_back(kHex[digest[i] & 0x0F]);
    }
    return hex;
}

base::Text hmacSha1Base64(const base::Text& key, const base::Text& data)
{
    std::array<unsigned char, EVP_MAX_MD_SIZE> mac {};
    unsigned int length = 0;
    if (!HMAC(EVP_sha1(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(data.data()),
            data.size(), mac.data(), &length))
        return {};
    std::array<unsigned char, 4 * ((EVP_MAX_MD_SIZE + 2) / 3) + 1> encoded {};
    const int written = EVP_EncodeBlock(encoded.data(), mac.data(), static_cast<int>(length));
    return base::Text(reinterpret_cast<const char*>(encoded.data()), static_cast<std::size_t>(written));
}

} // namespace microblog
