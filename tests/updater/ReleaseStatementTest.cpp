// The signed release statement: what the signature covers, and every way an entry fails to be a
// release the vendor signed. Signatures are made with libcrypto's own Ed25519 signing.
#include "updater/ReleaseStatement.h"
#include "updater/Sha512Stream.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

namespace {

using updater::ManifestEntry;
using updater::ReleaseVerdict;

// A fixed "now" passed to checkRelease keeps the expiry cases independent of the real clock.
constexpr std::int64_t kNow = 1800000000;

std::string toBase64(const unsigned char* bytes, size_t size)
{
    // EVP_EncodeBlock writes 4 characters for every 3 input bytes, rounded up, plus a terminating
    // NUL, and returns the length without the NUL. A 32-byte key gives 44 characters; a 64-byte
    // signature gives 88, the length of the "signature not Base64" case.
    std::string text(4 * ((size + 2) / 3) + 1, '\0');
    int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes, static_cast<int>(size));
    text.resize(static_cast<size_t>(length));
    return text;
}

class ReleaseKey {
public:
    // Each instance makes a new Ed25519 key pair. publicKey holds the Base64 of the 32-byte raw
    // public key, the form checkRelease receives.
    ReleaseKey()
    {
        std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> context(EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr), EVP_PKEY_CTX_free);
        EVP_PKEY* key = nullptr;
        EVP_PKEY_keygen_init(context.get());
        EVP_PKEY_keygen(context.get(), &key);
        // m_key owns the key from here and frees it with EVP_PKEY_free.
        m_key.reset(key);
        unsigned char raw[32];
        size_t length = sizeof raw;
        EVP_PKEY_get_raw_public_key(key, raw, &length);
        publicKey = toBase64(raw, length);
    }

    std::string sign(const std::string& message) const
    {
        unsigned char signature[64];
        size_t length = sizeof signature;
        std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
        // Ed25519 signs the message itself, so no digest is named and the one-shot EVP_DigestSign
        // is used. The signature is 64 bytes.
        EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, m_key.get());
        EVP_DigestSign(context.get(), signature, &length, reinterpret_cast<const unsigned char*>(message.data()), message.size());
        return toBase64(signature, length);
    }

    std::string publicKey;

private:
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> m_key { nullptr, EVP_PKEY_free };
};

std::string digestOf(const std::string& content)
{
    // The class under test serves as the reference for whole-content digests; 665 ties it to the
    // standard value separately.
    updater::Sha512Stream digest;
    digest.add({content.begin(), content.end()});
    return digest.hexDigest();
}

// An entry as tools/sign-release writes it, signed by `key`.
ManifestEntry signedEntry(const ReleaseKey& key, std::int64_t expires = kNow + 3600)
{
    // Size 5 is the length of "hello", whose digest the statement carries.
    updater::ReleaseStatement statement { "nimdesk", "2.0", 5, digestOf("hello"), expires };
    // The entry holds each statement value as text; the empty last field is the signature, filled
    // in next.
    ManifestEntry entry { "2.0", "nimdesk", "5", statement.sha512, std::to_string(expires), {} };
    entry.signature = key.sign(statement.signedText());
    return entry;
}

TEST(ReleaseStatement, TheSignedTextBindsEveryValueLineByLine)
{
    updater::ReleaseStatement statement { "nimdesk", "2.0", 5, digestOf("hello"), 1800000000 };
    // One header line, then one key=value line per value, each ending in a newline, so changing
    // any value changes the signed text.
    EXPECT_EQ(statement.signedText(),
        "nimdesk release statement 1\nname=nimdesk\nversion=2.0\nsize=5\nsha512=" + digestOf("hello") + "\nexpires=1800000000\n");
    // The digest of "hello" as every SHA-512 gives it.
    EXPECT_EQ(digestOf("hello").substr(0, 16), "9b71d224bd62f378");
}

// Well-formed changed values fail with BadSignature. Malformed ones fail with MalformedValue: a
// size with a leading zero like "05", or an upper-case hex digit in the digest. A Base64 key of
// the wrong length counts as no key. A statement is returned only with Trusted (701).
TEST(ReleaseStatement, OnlyAnUnchangedCurrentStatementByTheReleaseKeyIsTrusted)
{
    ReleaseKey key;
    ReleaseKey otherKey;
    struct Case {
        const char* what;
        std::function<void(ManifestEntry&)> change;
        std::string publicKey;
        ReleaseVerdict verdict;
    } cases[] = {
        {"as signed", [](ManifestEntry&) {}, key.publicKey, ReleaseVerdict::Trusted},
        {"another file named", [](ManifestEntry& e) { e.name = "update"; }, key.publicKey, ReleaseVerdict::NameRefused},
        {"name climbing out", [](ManifestEntry& e) { e.name = "../nimdesk"; }, key.publicKey, ReleaseVerdict::NameRefused},
        {"no key configured", [](ManifestEntry&) {}, "", ReleaseVerdict::NoKey},
        {"key not Base64 of 32 bytes", [](ManifestEntry&) {}, "c2hvcnQ=", ReleaseVerdict::NoKey},
        {"no signature", [](ManifestEntry& e) { e.signature.clear(); }, key.publicKey, ReleaseVerdict::NoSignature},
        {"signature not Base64", [](ManifestEntry& e) { e.signature = std::string(88, '!'); }, key.publicKey, ReleaseVerdict::MalformedValue},
        {"no size", [](ManifestEntry& e) { e.size.clear(); }, key.publicKey, ReleaseVerdict::MalformedValue},
        {"size with a leading zero", [](ManifestEntry& e) { e.size = "05"; }, key.publicKey, ReleaseVerdict::MalformedValue},
        {"digest in upper case", [](ManifestEntry& e) { e.sha512 = digestOf("hello").substr(0, 127) + "F"; }, key.publicKey, ReleaseVerdict::MalformedValue},
        {"no expiry", [](ManifestEntry& e) { e.expires.clear(); }, key.publicKey, ReleaseVerdict::MalformedValue},
        {"version changed", [](ManifestEntry& e) { e.version = "3.0"; }, key.publicKey, ReleaseVerdict::BadSignature},
        {"size changed", [](ManifestEntry& e) { e.size = "6"; }, key.publicKey, ReleaseVerdict::BadSignature},
        {"digest changed", [](ManifestEntry& e) { e.sha512 = digestOf("jello"); }, key.publicKey, ReleaseVerdict::BadSignature},
        {"expiry moved", [](ManifestEntry& e) { e.expires = std::to_string(kNow + 7200); }, key.publicKey, ReleaseVerdict::BadSignature},
        {"signed by another key", [](ManifestEntry&) {}, otherKey.publicKey, ReleaseVerdict::BadSignature},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ManifestEntry entry = signedEntry(key);
        c.change(entry);
        auto check = updater::checkRelease(entry, c.publicKey, "nimdesk", kNow);
        EXPECT_EQ(check.verdict, c.verdict);
        EXPECT_EQ(check.statement.has_value(), c.verdict == ReleaseVerdict::Trusted);
    }
}

TEST(ReleaseStatement, AStatementIsRefusedFromItsExpiryOn)
{
    ReleaseKey key;
    // Expiry is exclusive: a statement expiring at kNow + 1 is trusted, one expiring exactly at
    // kNow is Expired (712).
    auto trusted = updater::checkRelease(signedEntry(key, kNow + 1), key.publicKey, "nimdesk", kNow);
    ASSERT_EQ(trusted.verdict, ReleaseVerdict::Trusted);
    EXPECT_EQ(trusted.statement->size, 5u);
    EXPECT_EQ(trusted.statement->expiresAt, kNow + 1);
    EXPECT_EQ(updater::checkRelease(signedEntry(key, kNow), key.publicKey, "nimdesk", kNow).verdict, ReleaseVerdict::Expired);
}

TEST(Sha512Stream, PiecesGiveTheDigestOfTheWholeAndResetStartsAgain)
{
    std::string content(100000, '\0');
    // The byte pattern gives varied content, so a piece hashed twice or out of order changes the
    // digest.
    for (size_t i = 0; i < content.size(); ++i)
        content[i] = static_cast<char>(i * 7 + 3);
    updater::Sha512Stream digest;
    digest.add({content.begin(), content.begin() + 1});
    // Reading the digest after one byte does not end the stream: later pieces still add up to the
    // digest of the whole content.
    std::string partial = digest.hexDigest();
    // Many pieces at once fill the queue: the caller waits for the hashing thread, order kept.
    for (size_t at = 1; at < content.size(); at += 999)
        digest.add({content.begin() + static_cast<long>(at), content.begin() + static_cast<long>(std::min(content.size(), at + 999))});
    EXPECT_EQ(digest.hexDigest(), digestOf(content));
    EXPECT_EQ(digest.byteCount(), content.size());
    EXPECT_EQ(partial, digestOf(content.substr(0, 1)));
    // After reset, the count is zero and the digest equals that of empty content.
    digest.reset();
    EXPECT_EQ(digest.byteCount(), 0u);
    EXPECT_EQ(digest.hexDigest(), digestOf(""));
}

} // namespace
