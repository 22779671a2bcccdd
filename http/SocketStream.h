#pragma once
// A ByteStream over one TCP connection, every operation within one overall deadline.
#include "http/ByteStream.h"
#include "platform/net/HttpExchange.h"
#include "platform/net/TcpSocket.h"
#include "platform/net/TlsSession.h"

#include <chrono>
#include <memory>
#include <string>

namespace http {

class SocketStream final : public ByteStream {
public:
    // The connection is made within limits.connectTimeoutMs; everything from now on, connection
    // included, ends by limits.transferTimeoutMs.
    explicit SocketStream(const platform::net::TransferLimits& limits);

    // Resolves `hostName` to IPv4 and connects to `port`; false when either fails.
    bool connect(const std::string& hostName, int port);

    // After connect: everything from now on goes over TLS with a peer whose certificate the
    // certificates in `trustedFile` (empty: the system's) vouch for and that names `hostName`.
    // False, with why(), when the handshake or the check fails.
    bool startTls(const std::string& hostName, const std::string& trustedFile);

    // Why startTls failed.
    std::string why() const;

    // Gathers writes and sends them in large pieces; false when a send failed. Reading sends what is gathered.
    bool write(std::span<const std::uint8_t> bytes) override;
    std::optional<base::ByteSet> read(std::size_t maxBytes) override;

private:
    // Sends what is gathered; false when that failed (what was gathered is dropped then).
    bool flush();
    // Bounds the next socket wait by what is left of the deadline; false when nothing is left.
    bool armTimeout();

    platform::net::TcpSocket m_socket;
    std::unique_ptr<platform::net::TlsSession> m_tls;
    platform::net::TransferLimits m_limits;
    std::chrono::steady_clock::time_point m_deadline;
    base::ByteSet m_pending;
};

} // namespace http
