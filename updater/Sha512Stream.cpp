#include "updater/Sha512Stream.h"

#include <openssl/evp.h>

namespace updater {

struct Sha512Stream::State {
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context { EVP_MD_CTX_new(), EVP_MD_CTX_free };
    bool healthy { false };
};

Sha512Stream::Sha512Stream() : m_state(std::make_unique<State>())
{
    reset();
}

Sha512Stream::~Sha512Stream() = default;
Sha512Stream::Sha512Stream(Sha512Stream&&) noexcept = default;
Sha512Stream& Sha512Stream::operator=(Sha512Stream&&) noexcept = default;

void Sha512Stream::reset()
{
    m_byteCount = 0;
    m_state->healthy = m_state->context && EVP_DigestInit_ex(m_state->context.get(), EVP_sha512(), nullptr) == 1;
}

void Sha512Stream::update(std::span<const std::uint8_t> bytes)
{
    m_byteCount += bytes.size();
    if (m_state->healthy && !bytes.empty())
        m_state->healthy = EVP_DigestUpdate(m_state->context.get(), bytes.data(), bytes.size()) == 1;
}

std::string Sha512Stream::hexDigest() const
{
    if (!m_state->healthy)
        return {};
    // Finishing consumes a context, so a copy is finished and the running one goes on.
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> copy(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!copy || EVP_MD_CTX_copy_ex(copy.get(), m_state->context.get()) != 1 || EVP_DigestFinal_ex(copy.get(), digest, &length) != 1)
        return {};
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(length * 2);
    for (unsigned i = 0; i < length; ++i) {
        text.push_back(kHex[digest[i] >> 4]);
        text.push_back(kHex[digest[i] & 0xF]);
    }
    return text;
}

} // namespace updater
