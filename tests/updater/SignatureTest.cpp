// The release signature: our streaming Ed25519 check against libcrypto's own signing, and the
// file check as tools/sign-release produces its inputs.
#include "updater/Ed25519Verifier.h"
#include "updater/SignatureCheck.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using updater::Ed25519Verifier;

struct KeyPair {
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key { nullptr, EVP_PKEY_free };
    Ed25519Verifier::PublicKey publicKey {};

    // Creates an Ed25519 keygen context, generates a key and hands ownership to pair.key, then
    // copies the raw public half into publicKey; length starts at the array's size because the
    // call reads it as the room available and writes back the count it filled.
    static KeyPair generate()
    {
        KeyPair pair;
        std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> context(EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr), EVP_PKEY_CTX_free);
        EVP_PKEY* key = nullptr;
        EVP_PKEY_keygen_init(context.get());
        EVP_PKEY_keygen(context.get(), &key);
        pair.key.reset(key);
        size_t length = pair.publicKey.size();
        EVP_PKEY_get_raw_public_key(key, pair.publicKey.data(), &length);
        return pair;
    }

    // Signs in one EVP_DigestSign call with a null digest, because Ed25519 signs the whole message
    // in one pass rather than a separate hash; length goes in as the signature array's capacity.
    Ed25519Verifier::Signature sign(const std::vector<std::uint8_t>& message) const
    {
        Ed25519Verifier::Signature signature {};
        std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
        size_t length = signature.size();
        EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key.get());
        EVP_DigestSign(context.get(), signature.data(), &length, message.data(), message.size());
        return signature;
    }
};

// Sizes the buffer for 4 * ceil(size / 3) characters plus the NUL that EVP_EncodeBlock writes,
// then resizes to the returned length to drop that NUL; a 32-byte key gives 4 * 11 = 44 characters
// and a 64-byte signature 4 * 22 = 88.
std::string toBase64(const std::uint8_t* bytes, size_t size)
{
    std::string text(4 * ((size + 2) / 3) + 1, '\0');
    int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes, static_cast<int>(size));
    text.resize(static_cast<size_t>(length));
    return text;
}

// Keeps only the low 8 bits of each generator output; the fixed seeds in the tests make every
// message the same on each run.
std::vector<std::uint8_t> randomBytes(size_t size, std::mt19937& generator)
{
    std::vector<std::uint8_t> bytes(size);
    for (auto& byte : bytes)
        byte = static_cast<std::uint8_t>(generator());
    return bytes;
}

// Feeds the message in pieces of varying size, as a file read would.
bool verifyInPieces(const KeyPair& pair, const Ed25519Verifier::Signature& signature, const std::vector<std::uint8_t>& message,
    std::mt19937& generator)
{
    // start can already refuse the key and signature pair, returning empty, which counts here as a
    // rejection just like a failed finish.
    auto verifier = Ed25519Verifier::start(pair.publicKey, signature);
    if (!verifier)
        return false;
    size_t at = 0;
    while (at < message.size()) {
        // Each piece is 1 to 5000 bytes, clipped to what is left; an empty message skips the loop
        // and finish checks zero bytes.
        size_t piece = std::min<size_t>(message.size() - at, 1 + generator() % 5000);
        verifier->update({message.data() + at, piece});
        at += piece;
    }
    return verifier->finish();
}

TEST(Ed25519Verifier, AcceptsLibcryptoSignaturesOfMessagesOfEverySize)
{
    std::mt19937 generator(7);
    // The sizes cover empty, one byte, either side of 64, and messages far longer than the largest
    // piece so many updates are fed; each size gets a fresh key.
    for (size_t size : {0u, 1u, 63u, 64u, 1000u, 65536u, 200001u}) {
        KeyPair pair = KeyPair::generate();
        auto message = randomBytes(size, generator);
        EXPECT_TRUE(verifyInPieces(pair, pair.sign(message), message, generator)) << "size " << size;
    }
}

TEST(Ed25519Verifier, RejectsAnyChangeToMessageSignatureOrKey)
{
    std::mt19937 generator(11);
    KeyPair pair = KeyPair::generate();
    auto message = randomBytes(3000, generator);
    auto signature = pair.sign(message);

    // Each case changes exactly one thing from the good triple: one bit of the message, its
    // length, one signature byte, or the key.
    auto changedMessage = message;
    changedMessage[1234] ^= 0x01;
    EXPECT_FALSE(verifyInPieces(pair, signature, changedMessage, generator));

    auto shorter = message;
    shorter.pop_back();
    EXPECT_FALSE(verifyInPieces(pair, signature, shorter, generator));

    // The first and last byte of each 32-byte half of the signature.
    for (size_t at : {0u, 31u, 32u, 63u}) {
        auto changedSignature = signature;
        changedSignature[at] ^= 0x10;
        EXPECT_FALSE(verifyInPieces(pair, changedSignature, message, generator)) << "signature byte " << at;
    }
    KeyPair other = KeyPair::generate();
    EXPECT_FALSE(verifyInPieces(other, signature, message, generator));
}

TEST(Ed25519Verifier, RefusesAnUnreducedScalar)
{
    std::mt19937 generator(3);
    KeyPair pair = KeyPair::generate();
    auto message = randomBytes(100, generator);
    auto signature = pair.sign(message);
    // S + L is the same scalar modulo the group order, but only the reduced form is valid.
    static const std::uint8_t order[32] = {0xed, 0xd3, 0xf5, 0x5c, 0x1a, 0x63, 0x12, 0x58, 0xd6, 0x9c, 0xf7, 0xa2, 0xde, 0xf9, 0xde, 0x14,
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x10};
    // Adds the table to signature bytes 32 to 63 as little-endian numbers, carrying between bytes;
    // for example 0xF0 + 0x20 stores 0x10 and carries 1, and any carry out of the last byte is
    // dropped.
    unsigned carry = 0;
    for (size_t i = 0; i < 32; ++i) {
        unsigned sum = signature[32 + i] + order[i] + carry;
        signature[32 + i] = static_cast<std::uint8_t>(sum);
        carry = sum >> 8;
    }
    // The check must fail in start itself, before any message bytes are fed.
    EXPECT_FALSE(Ed25519Verifier::start(pair.publicKey, signature).has_value());
}

// Each test gets a folder named from the process id, so parallel test processes never share one,
// holding the 14-byte file "program bytes\n"; TearDown removes the folder and everything in it.
class FileSignature : public testing::Test {
protected:
    void SetUp() override
    {
        m_folder = std::filesystem::temp_directory_path() / ("signature-test-" + std::to_string(getpid()));
        std::filesystem::create_directories(m_folder);
        m_file = (m_folder / "program").string();
        // The temporary stream is destroyed at the end of the statement, so the file is flushed
        // and closed before a test reads it.
        std::ofstream(m_file, std::ios::binary) << "program bytes\n";
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    std::filesystem::path m_folder;
    std::string m_file;
};

TEST_F(FileSignature, RejectsMalformedOrMissingInputs)
{
    KeyPair pair = KeyPair::generate();
    // These must be exactly the bytes SetUp wrote, or the good signature would not match the file.
    std::vector<std::uint8_t> content { 'p', 'r', 'o', 'g', 'r', 'a', 'm', ' ', 'b', 'y', 't', 'e', 's', '\n' };
    auto signature = pair.sign(content);
    std::string goodSignature = toBase64(signature.data(), signature.size());
    std::string goodKey = toBase64(pair.publicKey.data(), pair.publicKey.size());
    // Asserting the good triple first means every later failure comes from that case's one change.
    ASSERT_TRUE(updater::verifyFileSignature(m_file, goodSignature, goodKey));

    // Each case breaks one input: dropping 4 characters leaves a 40-character key; cutting the
    // 88-character signature to 86 drops its "==" padding; swapping gives lengths 88 and 44 in the
    // wrong roles.
    struct Case {
        const char* what;
        std::string path, signature, key;
    } cases[] = {
        {"empty key", m_file, goodSignature, ""},
        {"empty signature", m_file, "", goodKey},
        {"key too short", m_file, goodSignature, goodKey.substr(4)},
        {"signature without padding", m_file, goodSignature.substr(0, 86), goodKey},
        {"signature with a stray character", m_file, "*" + goodSignature.substr(1), goodKey},
        {"key and signature swapped", m_file, goodKey, goodSignature},
        {"missing file", m_file + ".none", goodSignature, goodKey},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(updater::verifyFileSignature(c.path, c.signature, c.key)) << c.what;
}

TEST_F(FileSignature, AcceptsWhatTheReleaseToolSigns)
{
    std::string tool = std::string(NIMDESK_SOURCE_DIR) + "/tools/sign-release";
    std::string key = (m_folder / "release.pem").string();
    // Collects the command's standard output with its trailing newlines removed; if popen fails
    // the result is empty, so the verification that follows fails.
    auto run = [](const std::string& command) {
        std::string output;
        FILE* pipe = popen(command.c_str(), "r");
        char buffer[256];
        while (pipe && fgets(buffer, sizeof buffer, pipe))
            output += buffer;
        if (pipe)
            pclose(pipe);
        while (!output.empty() && output.back() == '\n')
            output.pop_back();
        return output;
    };
    std::string publicKey = run(tool + " keygen " + key);
    std::string signature = run(tool + " sign " + key + " " + m_file);
    EXPECT_TRUE(updater::verifyFileSignature(m_file, signature, publicKey));
    // Appending a single byte after signing must make the same signature fail.
    std::ofstream(m_file, std::ios::binary | std::ios::app) << "x";
    EXPECT_FALSE(updater::verifyFileSignature(m_file, signature, publicKey));
}

} // namespace
