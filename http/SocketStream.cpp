#include "http/SocketStream.h"

#include "platform/net/NameResolver.h"

#include <algorithm>

namespace http {

SocketStream::SocketStream(const platform::net::TransferLimits& limits)
    : m_limits(limits)
    , m_deadline(std::chrono::steady_clock::now() + std::chrono::milliseconds(limits.transferTimeoutMs))
{
}

bool SocketStream::connect(const std::string& hostName, int port)
{
    auto address = platform::net::resolveIpv4(hostName);
    if (!address || !armTimeout())
        return false;
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(m_deadline - std::chrono::steady_clock::now());
    int timeoutMs = static_cast<int>(std::clamp<long long>(left.count(), 1, m_limits.connectTimeoutMs));
    return m_socket.connect(*address, port, timeoutMs);
}

bool SocketStream::armTimeout()
{
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(m_deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0)
        return false;
    m_socket.setTimeout(static_cast<int>(std::min<long long>(left.count(), 0x7FFFFFFF)));
    return true;
}

bool SocketStream::write(std::span<const std::uint8_t> bytes)
{
    return armTimeout() && m_socket.sendBytes(bytes);
}

std::optional<base::ByteSet> SocketStream::read(std::size_t maxBytes)
{
    if (!armTimeout())
        return std::nullopt;
    return m_socket.receiveBytes(maxBytes);
}

} // namespace http
