/*
 * Builds TLS client and server sessions over OpenSSL whose records pass through two memory BIOs
 * instead of a socket. A context is made and configured first, with the protocol floor, peer
 * checks, the trust store or the certificate and key. OpenSslRecords::over then wraps it with a
 * session and its BIO pair, and the client also sets the peer name before entering the connect
 * state. The caller drives handshake, read and write, moves bytes with takeOutgoing and
 * giveIncoming, and asks after what each step needs.
 */
#include "platform/crypto/OpenSslEngine.h"

#include <arpa/inet.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <array>
#include <climits>

namespace platform::crypto {
namespace {

std::string lastLibraryError(const std::string& fallback)
{
    // Only the oldest queued error is reported, and the rest of the queue is cleared so it cannot
    // show up in a later report.
    const unsigned long code = ERR_get_error();
    ERR_clear_error();
    if (code == 0)
        return fallback;
    std::array<char, 256> text {};
    ERR_error_string_n(code, text.data(), text.size());
    return text.data();
}

bool isDottedIpv4(const std::string& host)
{
    in_addr ignored {};
    // inet_pton returns 1 only for a well-formed dotted IPv4 address; names and IPv6 text go on to
    // host-name checking.
    return inet_pton(AF_INET, host.c_str(), &ignored) == 1;
}

// Sizes above INT_MAX are cut to INT_MAX because the OpenSSL calls take int lengths, so a larger
// buffer is served only in part.
int clampedSize(std::size_t size) { return static_cast<int>(std::min<std::size_t>(size, INT_MAX)); }

// The session reads and writes memory buffers, whose records the caller carries.
class OpenSslRecords final : public TlsRecords {
public:
    // Takes over `context`; null, with `why`, when the session cannot be made.
    static std::unique_ptr<OpenSslRecords> over(SSL_CTX* context, std::string& why)
    {
        // The wrapper is made first so that it owns, and later frees, the context even when the
        // steps below fail.
        auto records = std::unique_ptr<OpenSslRecords>(new OpenSslRecords(context));
        records->m_session.reset(SSL_new(context));
        BIO* incoming = BIO_new(BIO_s_mem());
        BIO* outgoing = BIO_new(BIO_s_mem());
        if (!records->m_session || !incoming || !outgoing) {
            // The BIOs are freed by hand only here, before SSL_set_bio hands them to the session;
            // BIO_free of null does nothing.
            BIO_free(incoming);
            BIO_free(outgoing);
            why = lastLibraryError("out of memory");
            return nullptr;
        }
        // From here the session reads the peer's records from incoming and writes its own records
        // to outgoing.
        SSL_set_bio(records->m_session.get(), incoming, outgoing);
        records->m_incoming = incoming;
        records->m_outgoing = outgoing;
        return records;
    }

    SSL* session() const { return m_session.get(); }

    int handshake() override { return SSL_do_handshake(m_session.get()); }
    int write(std::span<const std::uint8_t> bytes) override { return SSL_write(m_session.get(), bytes.data(), clampedSize(bytes.size())); }
    int read(std::span<std::uint8_t> buffer) override { return SSL_read(m_session.get(), buffer.data(), clampedSize(buffer.size())); }

    Need after(int result) override
    {
        // SSL_get_error reads the thread's error queue, so it has to be asked on the same thread
        // right after the step that returned result.
        switch (SSL_get_error(m_session.get(), result)) {
        case SSL_ERROR_WANT_READ:
            return Need::Records;
        case SSL_ERROR_WANT_WRITE:
            return Need::Room;
        case SSL_ERROR_ZERO_RETURN:
            return Need::Ended;
        default:
            return Need::Failure;
        }
    }

    std::size_t takeOutgoing(std::span<std::uint8_t> buffer) override
    {
        // Checked first so that an empty BIO gives 0 without a BIO_read that reports a retry.
        if (BIO_ctrl_pending(m_outgoing) == 0)
            return 0;
        const int taken = BIO_read(m_outgoing, buffer.data(), clampedSize(buffer.size()));
        return taken > 0 ? static_cast<std::size_t>(taken) : 0;
    }

    bool giveIncoming(std::span<const std::uint8_t> records) override
    {
        // Only a full write counts as success; a partial or clamped write gives false.
        return BIO_write(m_incoming, records.data(), clampedSize(records.size())) == static_cast<int>(records.size());
    }

    std::string lastError(const std::string& fallback) override { return lastLibraryError(fallback); }

    std::string certificateRefusal() override
    {
        const long verdict = SSL_get_verify_result(m_session.get());
        // X509_verify_cert_error_string turns the verification code into the library's text.
        return verdict == X509_V_OK ? std::string() : X509_verify_cert_error_string(verdict);
    }

private:
    explicit OpenSslRecords(SSL_CTX* context) : m_context(context, SSL_CTX_free) { }

    // Declared before m_session, so the session is destroyed first and the context it uses
    // outlives it.
    std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)> m_context;
    std::unique_ptr<SSL, decltype(&SSL_free)> m_session { nullptr, SSL_free };
    BIO* m_incoming = nullptr; // owned by the session
    BIO* m_outgoing = nullptr; // owned by the session
};

} // namespace

std::unique_ptr<TlsRecords> openSslTlsClient(const std::string& hostName, const std::string& trustedFile, std::string& why)
{
    ERR_clear_error();
    SSL_CTX* context = SSL_CTX_new(TLS_client_method());
    if (!context) {
        why = lastLibraryError("TLS is not available");
        return nullptr;
    }
    // TLS 1.2 is the lowest version accepted, and SSL_VERIFY_PEER makes the handshake fail on a
    // chain the trust store does not vouch for.
    SSL_CTX_set_min_proto_version(context, TLS1_2_VERSION);
    SSL_CTX_set_verify(context, SSL_VERIFY_PEER, nullptr);
    // An empty trustedFile means the system's default store; otherwise only the given PEM file is
    // trusted.
    const bool trusted = trustedFile.empty() ? SSL_CTX_set_default_verify_paths(context) == 1
                                             : SSL_CTX_load_verify_locations(context, trustedFile.c_str(), nullptr) == 1;
    if (!trusted) {
        // The file name is the fallback, so the reason still names the file when the library gives
        // no text.
        why = "the trusted certificates cannot be read: " + lastLibraryError(trustedFile);
        SSL_CTX_free(context);
        return nullptr;
    }
    // From here the context belongs to records, so the failure paths below do not free it.
    std::unique_ptr<OpenSslRecords> records = OpenSslRecords::over(context, why);
    if (!records)
        return nullptr;
    X509_VERIFY_PARAM* checks = SSL_get0_param(records->session());
    // An IPv4 address is matched against the certificate's IP entries and no SNI is sent; a name
    // is sent as SNI and must match the certificate's DNS names.
    const bool named = isDottedIpv4(hostName) ? X509_VERIFY_PARAM_set1_ip_asc(checks, hostName.c_str()) == 1
                                              : (SSL_set_tlsext_host_name(records->session(), hostName.c_str()) == 1
                                                    && X509_VERIFY_PARAM_set1_host(checks, hostName.c_str(), 0) == 1);
    if (!named) {
        why = "the host name cannot be checked: " + hostName;
        return nullptr;
    }
    // Client role: the first handshake call writes the opening message into outgoing.
    SSL_set_connect_state(records->session());
    return records;
}

std::unique_ptr<TlsRecords> openSslTlsServer(const std::string& certificateFile, const std::string& keyFile, std::string& why)
{
    ERR_clear_error();
    SSL_CTX* context = SSL_CTX_new(TLS_server_method());
    // A failure in any of the three steps gives one reason that names the certificate file;
    // SSL_CTX_free accepts a null context.
    if (!context || SSL_CTX_use_certificate_chain_file(context, certificateFile.c_str()) != 1
        || SSL_CTX_use_PrivateKey_file(context, keyFile.c_str(), SSL_FILETYPE_PEM) != 1) {
        why = "the certificate or key cannot be used: " + lastLibraryError(certificateFile);
        SSL_CTX_free(context);
        return nullptr;
    }
    std::unique_ptr<OpenSslRecords> records = OpenSslRecords::over(context, why);
    if (!records)
        return nullptr;
    // Server role: the handshake waits for the peer's records to arrive in incoming.
    SSL_set_accept_state(records->session());
    return records;
}

} // namespace platform::crypto
