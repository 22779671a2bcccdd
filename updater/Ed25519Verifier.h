#pragma once
// Checks an Ed25519 signature (pure Ed25519, as `openssl pkeyutl -sign -rawin` makes it) over a
// message fed in pieces, so a large file is verified in constant memory.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

namespace updater {

class Ed25519Verifier {
public:
    using PublicKey = std::array<std::uint8_t, 32>;
    using Signature = std::array<std::uint8_t, 64>;

    // A verifier for `signature` under `publicKey`; nothing when either cannot be valid (a key
    // that is no curve point, a signature whose scalar is not reduced).
    static std::optional<Ed25519Verifier> start(const PublicKey& publicKey, const Signature& signature);

    Ed25519Verifier(Ed25519Verifier&&) noexcept;
    Ed25519Verifier& operator=(Ed25519Verifier&&) noexcept;
    ~Ed25519Verifier();

    // Feeds the next piece of the message.
    void update(std::span<const std::uint8_t> piece);

    // True when the signature is valid for the whole message fed. Call once.
    bool finish();

private:
    struct State;
    explicit Ed25519Verifier(std::unique_ptr<State> state);
    std::unique_ptr<State> m_state;
};

} // namespace updater
