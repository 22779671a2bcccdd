#pragma once
// TLS over a connected TcpSocket. The peer must show a certificate chain that the trusted
// certificates vouch for and that names the host asked for; otherwise nothing is sent.
#include "platform/net/TcpSocket.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace platform::crypto {
class CryptoEngine;
class TlsRecords;
} // namespace platform::crypto

namespace platform::net {

class TlsSession {
public:
    // Works over `socket`, which must stay connected and alive while the session is used; every
    // wait is the socket's own, bounded by its time-out.
    explicit TlsSession(TcpSocket& socket);
    ~TlsSession();
    TlsSession(const TlsSession&) = delete;
    TlsSession& operator=(const TlsSession&) = delete;

    // Handshakes (TLS 1.2 or later) and checks the peer's certificate against `trustedFile` (PEM;
    // empty: the system's trusted certificates) and `hostName` (a DNS name or a dotted IPv4
    // address). False, with why(), when any of it fails.
    bool start(const std::string& hostName, const std::string& trustedFile);

    // The peer's side, for loopback test and benchmark servers: handshakes as the server with the
    // PEM certificate chain and key given. False, with why(), when that fails.
    bool accept(const std::string& certificateFile, const std::string& keyFile);

    // Sends all of `bytes` encrypted; false on any failure.
    bool sendBytes(std::span<const std::uint8_t> bytes);

    // Up to buffer.size() plain bytes: the count (0 when the peer ended the session or closed),
    // or nothing on an error or time-out.
    std::optional<std::size_t> receiveInto(std::span<std::uint8_t> buffer);

    // Why the last step failed, for the caller's report.
    const std::string& why() const { return m_why; }

private:
    // Makes the session with the program's engine; false, with why(), when that fails.
    bool setUp(const std::function<std::unique_ptr<crypto::TlsRecords>(crypto::CryptoEngine&)>& make);
    bool handshake();
    // Runs one TLS step until it completes, moving records between the socket and the session.
    int drive(const std::function<int(crypto::TlsRecords&)>& step);
    bool sendPending();
    bool receiveMore();

    TcpSocket& m_socket;
    std::unique_ptr<crypto::TlsRecords> m_records;
    bool m_peerClosed = false;
    std::string m_why;
};

} // namespace platform::net
