#pragma once
// Digests, signatures and TLS, from the engine the linking program chooses with its
// NIMDESK_CRYPTO_ENGINE property: unset, the library is linked in; "module", it is loaded from a
// module beside the program when first needed, so a program that rarely needs it does not carry it.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::crypto {

// A TLS session over memory: the caller carries its records to and from the peer. Each step
// (handshake, write, read) returns what the library returns: more than 0 is progress, anything
// else is explained by `after`.
class TlsRecords {
public:
    enum class Need { Records, Room, Ended, Failure };

    virtual ~TlsRecords() = default;
    virtual int handshake() = 0;
    virtual int write(std::span<const std::uint8_t> bytes) = 0;
    virtual int read(std::span<std::uint8_t> buffer) = 0;
    // What the step that returned `result` needs: records from the peer, room to write records
    // out, nothing more (the peer ended the session), or nothing at all (it failed).
    virtual Need after(int result) = 0;

    // Records waiting for the peer, up to buffer.size() of them moved into `buffer`; 0 when none.
    virtual std::size_t takeOutgoing(std::span<std::uint8_t> buffer) = 0;
    // Records from the peer; false when they cannot be taken.
    virtual bool giveIncoming(std::span<const std::uint8_t> records) = 0;

    // The library's reason for the last failure, or `fallback` when it gives none.
    virtual std::string lastError(const std::string& fallback) = 0;
    // Why the peer's certificate was refused; empty when it was not.
    virtual std::string certificateRefusal() = 0;
};

class CryptoEngine {
public:
    virtual ~CryptoEngine() = default;

    // Digests; nothing when the library fails.
    virtual std::optional<std::array<std::uint8_t, 16>> md5(std::span<const std::uint8_t> bytes) = 0;
    virtual std::optional<std::array<std::uint8_t, 20>> hmacSha1(std::span<const std::uint8_t> key,
        std::span<const std::uint8_t> data) = 0;
    // Whether `signature` is a valid Ed25519 signature of `message` under `publicKey`.
    virtual bool verifyEd25519(const std::array<std::uint8_t, 32>& publicKey, const std::array<std::uint8_t, 64>& signature,
        std::string_view message) = 0;

    // Standard Base64 with "=" padding.
    virtual std::string encodeBase64(std::span<const std::uint8_t> bytes) = 0;
    // Decodes whole groups of four characters, padding counting as zero bytes (so the result's size
    // is three per group) once white space at either end is left out; nothing for a length that is
    // no multiple of four or a foreign character.
    virtual std::optional<std::vector<std::uint8_t>> decodeBase64Groups(std::string_view text) = 0;

    // A client session (TLS 1.2 or later) that accepts only a peer whose certificate chain the
    // trusted certificates vouch for (`trustedFile`, PEM; empty: the system's) and that names
    // `hostName` (a DNS name or a dotted IPv4 address). Null, with `why`, when it cannot be set up.
    virtual std::unique_ptr<TlsRecords> tlsClient(const std::string& hostName, const std::string& trustedFile, std::string& why) = 0;
    // The server's side, with the PEM certificate chain and key given (loopback tests and benches).
    virtual std::unique_ptr<TlsRecords> tlsServer(const std::string& certificateFile, const std::string& keyFile, std::string& why) = 0;
};

// The program's engine; null when it cannot be loaded (the reason is printed once on standard error).
CryptoEngine* cryptoEngine();

} // namespace platform::crypto
