// The crypto engine's digests, signatures, Base64 and TLS sessions, as the program's chosen engine
// gives them (this file runs once with the library linked in and once through the module).
#include "platform/crypto/CryptoEngine.h"
#include "platform/net/TcpListener.h"
#include "platform/net/TlsSession.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <future>

namespace {

using platform::crypto::CryptoEngine;
using testing::HasSubstr;

// A view over the text's own characters, not a copy; it is valid only while the text lives.
std::span<const std::uint8_t> bytesOf(std::string_view text) { return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}; }

// Reads two hex digits per byte, so hex must hold at least 2 × size digits; a shorter string makes
// substr or stoi throw.
template<std::size_t size>
std::array<std::uint8_t, size> fromHex(std::string_view hex)
{
    std::array<std::uint8_t, size> bytes {};
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(2 * i, 2)), nullptr, 16));
    return bytes;
}

// Throws rather than returning null, so a missing engine fails the test instead of dereferencing a
// null pointer.
CryptoEngine& engine()
{
    CryptoEngine* chosen = platform::crypto::cryptoEngine();
    if (!chosen)
        throw std::runtime_error("no crypto engine");
    return *chosen;
}

TEST(CryptoEngine, DigestsMatchTheirPublishedVectors)
{
    EXPECT_EQ(engine().md5(bytesOf("abc")), fromHex<16>("900150983cd24fb0d6963f7d28e17f72"));
    // An empty span hashes the empty message.
    EXPECT_EQ(engine().md5({}), fromHex<16>("d41d8cd98f00b204e9800998ecf8427e"));
    // RFC 2202, cases 2 and 6 (a key longer than a block).
    EXPECT_EQ(engine().hmacSha1(bytesOf("Jefe"), bytesOf("what do ya want for nothing?")),
        fromHex<20>("effcdf6ae5eb2fa2d27416d5f184df9c259a7c79"));
    // 80 bytes of 0xaa, longer than SHA-1's 64-byte block, so HMAC hashes the key before using it.
    const std::string longKey(80, '\xaa');
    EXPECT_EQ(engine().hmacSha1(bytesOf(longKey), bytesOf("Test Using Larger Than Block-Size Key - Hash Key First")),
        fromHex<20>("aa4ae5e15272d00e95705637ce8a3b55ed402112"));
}

TEST(CryptoEngine, Base64EncodesAndDecodesWholeGroups)
{
    // Empty input gives empty output, and a single byte gives one group padded with two "=".
    EXPECT_EQ(engine().encodeBase64(bytesOf("")), "");
    EXPECT_EQ(engine().encodeBase64(bytesOf("f")), "Zg==");
    EXPECT_EQ(engine().encodeBase64(bytesOf("foobar")), "Zm9vYmFy");
    const struct {
        std::string_view text;
        std::optional<std::string_view> decoded;
    } cases[] = {
        {"Zm9vYmFy", "foobar"},
        {"Zg==", std::string_view("f\0\0", 3)}, // padding counts as zero bytes
        {"Zm9vYmF", std::nullopt},               // not whole groups
        {"Zm9v!mFy", std::nullopt},              // a foreign character
    };
    for (const auto& c : cases) {
        const auto decoded = engine().decodeBase64Groups(c.text);
        // ASSERT ends the test on the first case whose presence differs, so *c.decoded is read
        // only when a value is expected.
        ASSERT_EQ(decoded.has_value(), c.decoded.has_value()) << c.text;
        if (decoded) {
            EXPECT_EQ(std::string(decoded->begin(), decoded->end()), *c.decoded) << c.text;
        }
    }
}

// RFC 8032, test 1: the empty message.
TEST(CryptoEngine, Ed25519AcceptsOnlyTheSignatureOfTheMessage)
{
    const auto key = fromHex<32>("d75a980182b10ab7d54bfed3c964073a0ee172f3daa62325af021a68f707511a");
    auto signature = fromHex<64>("e5564300c360ac729086e2cc806e828a84877f1eb8e5d974d873e065224901555fb8821590a33bacc61e39701cf9b46b"
                                 "d25bf5f0595bbe24655141438e7a100b");
    EXPECT_TRUE(engine().verifyEd25519(key, signature, ""));
    // The valid signature over the empty message must be rejected for any other message.
    EXPECT_FALSE(engine().verifyEd25519(key, signature, "a"));
    // Flipping one bit of the signature must also make verification fail.
    signature[10] ^= 1;
    EXPECT_FALSE(engine().verifyEd25519(key, signature, ""));
}

// Two sessions over a loopback connection, the server showing a certificate made for the run.
class CryptoTls : public testing::Test {
protected:
    // Runs once per suite. It makes an EC key and a self-signed certificate for localhost in a
    // folder named after the process. s_made records whether openssl succeeded, so SetUp can fail
    // every test with a message instead of letting them trip over missing files.
    static void SetUpTestSuite()
    {
        s_folder = std::filesystem::temp_directory_path() / ("crypto-tls-" + std::to_string(::getpid()));
        std::filesystem::create_directories(s_folder);
        const std::string command = "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2"
                                    " -subj /CN=localhost -addext subjectAltName=DNS:localhost -keyout '"
            + key() + "' -out '" + certificate() + "' 2>/dev/null";
        s_made = std::system(command.c_str()) == 0;
    }
    // Removes the folder together with the key and certificate.
    static void TearDownTestSuite() { std::filesystem::remove_all(s_folder); }

    void SetUp() override
    {
        ASSERT_TRUE(s_made) << "openssl could not make a certificate";
        ASSERT_TRUE(m_listener.listen("127.0.0.1"));
        // Connects before the server side accepts. The pending connection waits in the listener's
        // queue until serveOnce calls accept.
        ASSERT_TRUE(m_client.connect("127.0.0.1", m_listener.port(), 5000));
    }

    static std::string certificate() { return (s_folder / "cert.pem").string(); }
    static std::string key() { return (s_folder / "key.pem").string(); }

    // The server's side in the background: handshakes, then echoes one message.
    std::future<std::string> serveOnce()
    {
        // std::launch::async forces a separate thread, so the server's handshake runs while the
        // test body drives the client's. A deferred task would never start and both sides would
        // wait.
        return std::async(std::launch::async, [this] {
            std::optional<platform::net::TcpSocket> peer = m_listener.accept(5000);
            if (!peer)
                return std::string("no connection");
            peer->setTimeout(5000);
            platform::net::TlsSession server(*peer);
            if (!server.accept(certificate(), key()))
                return server.why();
            std::array<std::uint8_t, 64> buffer {};
            // At most 64 bytes are read, and exactly the number received is echoed back.
            const auto received = server.receiveInto(buffer);
            if (!received || !server.sendBytes(std::span(buffer).first(*received)))
                return std::string("no echo");
            return std::string("echoed");
        });
    }

    platform::net::TcpListener m_listener;
    platform::net::TcpSocket m_client;

private:
    static inline std::filesystem::path s_folder;
    static inline bool s_made = false;
};

TEST_F(CryptoTls, ATrustedPeerNamingTheHostCarriesBytesBothWays)
{
    std::future<std::string> server = serveOnce();
    m_client.setTimeout(5000);
    platform::net::TlsSession client(m_client);
    // The client trusts only this run's certificate and asks for the name localhost, which the
    // certificate's subjectAltName carries.
    ASSERT_TRUE(client.start("localhost", certificate())) << client.why();
    ASSERT_TRUE(client.sendBytes(bytesOf("hello over tls")));
    std::array<std::uint8_t, 64> buffer {};
    const auto received = client.receiveInto(buffer);
    ASSERT_TRUE(received);
    EXPECT_EQ(std::string(buffer.begin(), buffer.begin() + static_cast<long>(*received)), "hello over tls");
    // Waits for the server thread and checks it got through its whole handshake-and-echo path.
    EXPECT_EQ(server.get(), "echoed");
}

TEST_F(CryptoTls, APeerNamingAnotherHostIsRefusedWithItsReason)
{
    std::future<std::string> server = serveOnce();
    m_client.setTimeout(5000);
    platform::net::TlsSession client(m_client);
    EXPECT_FALSE(client.start("127.0.0.1", certificate()));
    EXPECT_THAT(client.why(), HasSubstr("not trusted"));
    // A session whose start failed must not carry data.
    EXPECT_FALSE(client.sendBytes(bytesOf("never sent")));
    // Closing the client's socket ends the server's side of the connection, so its thread stops
    // waiting.
    m_client.close();
    // The result is not checked; get() only waits for the server thread to finish before the
    // fixture is destroyed.
    server.get();
}

} // namespace
