#pragma once
// A ByteStream over one TCP connection, every operation within one overall deadline.
#include "http/ByteStream.h"
#include "platform/net/HttpExchange.h"
#include "platform/net/TcpSocket.h"

#include <chrono>
#include <string>

namespace http {

class SocketStream final : public ByteStream {
public:
    // The connection is made within limits.connectTimeoutMs; everything from now on, connection
    // included, ends by limits.transferTimeoutMs.
    explicit SocketStream(const platform::net::TransferLimits& limits);

    // Resolves `hostName` to IPv4 and connects to `port`; false when either fails.
    bool connect(const std::string& hostName, int port);

    // Gathers writes and sends them in large pieces; false when a send failed. Reading sends what is gathered.
    bool write(std::span<const std::uint8_t> bytes) override;
    std::optional<base::ByteSet> read(std::size_t maxBytes) override;

private:
    // Sends what is gathered; false when that failed (what was gathered is dropped then).
    bool flush();
    // Bounds the next socket wait by what is left of the deadline; false when nothing is left.
    bool armTimeout();

    platform::net::TcpSocket m_socket;
    platform::net::TransferLimits m_limits;
    std::chrono::steady_clock::time_point m_deadline;
    base::ByteSet m_pending;
};

} // namespace http
