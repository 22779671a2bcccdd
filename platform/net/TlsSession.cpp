#include "platform/net/TlsSession.h"

#include <arpa/inet.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <array>
#include <climits>

namespace platform::net {

// The session reads and writes memory buffers; the socket carries their contents, so its time-outs
// bound every wait and the socket itself stays the one place that touches the network.
struct TlsSession::State {
    std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)> context {nullptr, SSL_CTX_free};
    std::unique_ptr<SSL, decltype(&SSL_free)> session {nullptr, SSL_free};
    BIO* incoming = nullptr; // owned by the session
    BIO* outgoing = nullptr; // owned by the session
    bool peerClosed = false;
};

namespace {

std::string lastLibraryError(const char* fallback)
{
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
    return inet_pton(AF_INET, host.c_str(), &ignored) == 1;
}

} // namespace

TlsSession::TlsSession(TcpSocket& socket) : m_socket(socket), m_state(std::make_unique<State>()) { }

TlsSession::~TlsSession() = default;

bool TlsSession::start(const std::string& hostName, const std::string& trustedFile)
{
    ERR_clear_error();
    State& state = *m_state;
    state.context.reset(SSL_CTX_new(TLS_client_method()));
    if (!state.context) {
        m_why = lastLibraryError("TLS is not available");
        return false;
    }
    SSL_CTX_set_min_proto_version(state.context.get(), TLS1_2_VERSION);
    SSL_CTX_set_verify(state.context.get(), SSL_VERIFY_PEER, nullptr);
    const bool trusted = trustedFile.empty() ? SSL_CTX_set_default_verify_paths(state.context.get()) == 1
                                             : SSL_CTX_load_verify_locations(state.context.get(), trustedFile.c_str(), nullptr) == 1;
    if (!trusted) {
        m_why = "the trusted certificates cannot be read: " + lastLibraryError(trustedFile.c_str());
        return false;
    }
    if (!makeSession())
        return false;
    X509_VERIFY_PARAM* checks = SSL_get0_param(state.session.get());
    const bool named = isDottedIpv4(hostName) ? X509_VERIFY_PARAM_set1_ip_asc(checks, hostName.c_str()) == 1
                                              : (SSL_set_tlsext_host_name(state.session.get(), hostName.c_str()) == 1
                                                    && X509_VERIFY_PARAM_set1_host(checks, hostName.c_str(), 0) == 1);
    if (!named) {
        m_why = "the host name cannot be checked: " + hostName;
        return false;
    }
    SSL_set_connect_state(state.session.get());
    if (!handshake()) {
        const long verdict = SSL_get_verify_result(state.session.get());
        if (verdict != X509_V_OK)
            m_why = std::string("the peer's certificate is not trusted: ") + X509_verify_cert_error_string(verdict);
        return false;
    }
    return true;
}

bool TlsSession::accept(const std::string& certificateFile, const std::string& keyFile)
{
    ERR_clear_error();
    State& state = *m_state;
    state.context.reset(SSL_CTX_new(TLS_server_method()));
    if (!state.context || SSL_CTX_use_certificate_chain_file(state.context.get(), certificateFile.c_str()) != 1
        || SSL_CTX_use_PrivateKey_file(state.context.get(), keyFile.c_str(), SSL_FILETYPE_PEM) != 1) {
        m_why = "the certificate or key cannot be used: " + lastLibraryError(certificateFile.c_str());
        return false;
    }
    if (!makeSession())
        return false;
    SSL_set_accept_state(state.session.get());
    return handshake();
}

bool TlsSession::makeSession()
{
    State& state = *m_state;
    state.session.reset(SSL_new(state.context.get()));
    state.incoming = BIO_new(BIO_s_mem());
    state.outgoing = BIO_new(BIO_s_mem());
    if (!state.session || !state.incoming || !state.outgoing) {
        BIO_free(state.incoming);
        BIO_free(state.outgoing);
        state.session.reset();
        m_why = lastLibraryError("out of memory");
        return false;
    }
    SSL_set_bio(state.session.get(), state.incoming, state.outgoing);
    return true;
}

bool TlsSession::handshake()
{
    auto step = [](State& s, void*, int) { return SSL_do_handshake(s.session.get()); };
    if (drive(step, nullptr, 0) > 0)
        return true;
    m_why = "the TLS handshake failed: " + lastLibraryError("the peer ended it");
    return false;
}

int TlsSession::drive(int (*step)(State&, void*, int), void* data, int size)
{
    State& state = *m_state;
    for (;;) {
        const int result = step(state, data, size);
        if (!sendPending())
            return -1;
        if (result > 0)
            return result;
        switch (SSL_get_error(state.session.get(), result)) {
        case SSL_ERROR_WANT_READ:
            if (!receiveMore())
                return -1;
            if (state.peerClosed)
                return 0;
            break;
        case SSL_ERROR_WANT_WRITE:
            break;
        case SSL_ERROR_ZERO_RETURN:
            return 0;
        default:
            return -1;
        }
    }
}

bool TlsSession::sendPending()
{
    std::array<std::uint8_t, 64 * 1024> buffer;
    while (BIO_ctrl_pending(m_state->outgoing) > 0) {
        const int taken = BIO_read(m_state->outgoing, buffer.data(), static_cast<int>(buffer.size()));
        if (taken <= 0 || !m_socket.sendBytes(std::span(buffer).first(static_cast<std::size_t>(taken))))
            return false;
    }
    return true;
}

bool TlsSession::receiveMore()
{
    std::array<std::uint8_t, 64 * 1024> buffer;
    const std::optional<std::size_t> received = m_socket.receiveInto(buffer);
    if (!received)
        return false;
    if (*received == 0) {
        m_state->peerClosed = true;
        return true;
    }
    return BIO_write(m_state->incoming, buffer.data(), static_cast<int>(*received)) == static_cast<int>(*received);
}

bool TlsSession::sendBytes(std::span<const std::uint8_t> bytes)
{
    if (!m_state->session)
        return false;
    auto write = [](State& s, void* data, int size) { return SSL_write(s.session.get(), data, size); };
    while (!bytes.empty()) {
        const int piece = static_cast<int>(std::min<std::size_t>(bytes.size(), INT_MAX));
        const int sent = drive(write, const_cast<std::uint8_t*>(bytes.data()), piece);
        if (sent <= 0)
            return false;
        bytes = bytes.subspan(static_cast<std::size_t>(sent));
    }
    return true;
}

std::optional<std::size_t> TlsSession::receiveInto(std::span<std::uint8_t> buffer)
{
    if (!m_state->session)
        return std::nullopt;
    auto read = [](State& s, void* data, int size) { return SSL_read(s.session.get(), data, size); };
    const int piece = static_cast<int>(std::min<std::size_t>(buffer.size(), INT_MAX));
    const int received = drive(read, buffer.data(), piece);
    if (received < 0)
        return std::nullopt;
    return static_cast<std::size_t>(received);
}

} // namespace platform::net
