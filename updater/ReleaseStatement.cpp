/*
 * Turns a manifest entry into a release statement and decides whether to trust it. checkRelease
 * refuses a wrong program name first, then decodes the key and the signature, rebuilds the signed
 * text from the entry's values and has the crypto engine verify it, and only then looks at the
 * expiry. Each value is held to one spelling, so the text rebuilt here can match the bytes the
 * signer produced; any change to signedText's layout or to these rules makes every published
 * signature fail.
 */
#include "updater/ReleaseStatement.h"

#include "platform/crypto/CryptoEngine.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <memory>
#include <vector>

namespace updater {
namespace {

// The first line of every signed text; it is covered by the signature, so changing it breaks every
// existing statement.
constexpr std::string_view kFormatLine = "nimdesk release statement 1\n";

// Decodes standard Base64 of exactly `size` bytes (padding required); nothing otherwise.
template<std::size_t size>
std::optional<std::array<std::uint8_t, size>> decodeBase64(platform::crypto::CryptoEngine& engine, std::string_view text)
{
    // Four characters per started group of three bytes: 32 bytes give 44 characters with one '=',
    // and 64 bytes give 88 with two.
    constexpr std::size_t kEncodedSize = (size + 2) / 3 * 4;
    if (text.size() != kEncodedSize)
        return std::nullopt;
    const auto decoded = engine.decodeBase64Groups(text);
    // Padding decodes as zero bytes; it must be exactly what the size implies.
    std::size_t padding = kEncodedSize / 4 * 3 - size;
    // The last two characters must hold exactly `padding` '=' signs, and a single pad must be the
    // final character: for a 32-byte key a text ending "A=" passes and one ending "=A" does not.
    if (!decoded || decoded->size() != kEncodedSize / 4 * 3 || std::count(text.end() - 2, text.end(), '=') != static_cast<long>(padding)
        || (padding == 1 && text[text.size() - 2] == '='))
        return std::nullopt;
    std::array<std::uint8_t, size> bytes {};
    std::copy_n(decoded->begin(), size, bytes.begin());
    return bytes;
}

// Accepts one spelling per number: "123" gives 123 and "0" alone is accepted, while "0123", "-1",
// "12a" and "" give nothing; the empty test comes first, so front() is never read on an empty
// text.
template<typename Number>
std::optional<Number> decimal(std::string_view text)
{
    Number value {};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // One spelling per number: no sign, no leading zeros, so the signed text is unambiguous.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || (text.size() > 1 && text.front() == '0')
        || text.front() == '-')
        return std::nullopt;
    return value;
}

bool isLowerHex(std::string_view text, std::size_t length)
{
    return text.size() == length && std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// A value that holds a line break could pass for another line of the statement.
bool isLineSafe(std::string_view text)
{
    return !text.empty() && std::none_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

std::optional<ReleaseStatement> statementOf(const ManifestEntry& entry)
{
    auto size = decimal<std::uint64_t>(entry.size);
    auto expiresAt = decimal<std::int64_t>(entry.expires);
    // Any value out of its form makes the whole statement unusable; the digest must be exactly 128
    // lower-case hex digits, so an upper-case digest is refused, not folded.
    if (!size || !expiresAt || !isLowerHex(entry.sha512, 128) || !isLineSafe(entry.version) || !isLineSafe(entry.name))
        return std::nullopt;
    return ReleaseStatement { entry.name, entry.version, *size, entry.sha512, *expiresAt };
}

} // namespace

std::string ReleaseStatement::signedText() const
{
    std::string text(kFormatLine);
    // Example: name "a.exe", version "2" and size 10 give "name=a.exe", "version=2" and "size=10"
    // after the format line; the order of the lines is part of what is signed.
    text += "name=" + name + "\n";
    text += "version=" + version + "\n";
    text += "size=" + std::to_string(size) + "\n";
    text += "sha512=" + sha512 + "\n";
    text += "expires=" + std::to_string(expiresAt) + "\n";
    return text;
}

ReleaseCheck checkRelease(const ManifestEntry& entry, std::string_view publicKeyBase64, std::string_view programName,
    std::int64_t nowUnixSeconds)
{
    // The name is checked before any crypto, so a manifest for another file is refused even when
    // no key or crypto library is present.
    if (!isPlainFileName(programName) || entry.name != programName)
        return {ReleaseVerdict::NameRefused, std::nullopt};
    platform::crypto::CryptoEngine* engine = platform::crypto::cryptoEngine();
    if (!engine)
        return {ReleaseVerdict::NoVerifier, std::nullopt};
    auto publicKey = decodeBase64<32>(*engine, publicKeyBase64);
    if (!publicKey)
        return {ReleaseVerdict::NoKey, std::nullopt};
    if (entry.signature.empty())
        return {ReleaseVerdict::NoSignature, std::nullopt};
    auto signature = decodeBase64<64>(*engine, entry.signature);
    auto statement = statementOf(entry);
    if (!signature || !statement)
        return {ReleaseVerdict::MalformedValue, std::nullopt};
    if (!engine->verifyEd25519(*publicKey, *signature, statement->signedText()))
        return {ReleaseVerdict::BadSignature, std::nullopt};
    // The expiry is read only after the signature holds, so only a signed date is ever judged; an
    // expiresAt equal to now already counts as expired (1000 <= 1000).
    if (statement->expiresAt <= nowUnixSeconds)
        return {ReleaseVerdict::Expired, std::nullopt};
    return {ReleaseVerdict::Trusted, std::move(statement)};
}

std::int64_t unixNow()
{
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::string_view describe(ReleaseVerdict verdict)
{
    switch (verdict) {
    case ReleaseVerdict::Trusted:
        return "the release statement is signed and current";
    case ReleaseVerdict::NameRefused:
        return "the manifest names a file other than the box program; refused";
    case ReleaseVerdict::NoKey:
        return "no release key is configured; nothing is downloaded";
    case ReleaseVerdict::NoSignature:
        return "the manifest carries no signature; refused";
    case ReleaseVerdict::MalformedValue:
        return "the manifest's signed values are missing or malformed; refused";
    case ReleaseVerdict::BadSignature:
        return "the release statement's signature does not verify; refused";
    case ReleaseVerdict::Expired:
        return "the release statement has expired; refused";
    case ReleaseVerdict::NoVerifier:
        return "signatures cannot be checked: the crypto library did not load; nothing is downloaded";
    }
    return "unknown";
}

} // namespace updater
