// TcpListener over POSIX sockets.
#include "platform/net/TcpListener.h"

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <utility>

namespace platform::net {

TcpListener::~TcpListener() { close(); }

bool TcpListener::listen(const std::string& address, int port)
{
    // Closing first means a second listen drops the earlier socket, and a failed listen leaves the
    // listener closed.
    close();
    sockaddr_in local {};
    local.sin_family = AF_INET;
    // Port 0 is allowed here, unlike in TcpSocket::connect. The address must already be dotted
    // IPv4, since no name is resolved.
    if (port < 0 || port > 65535 || inet_pton(AF_INET, address.c_str(), &local.sin_addr) != 1)
        return false;
    local.sin_port = htons(static_cast<std::uint16_t>(port));
    m_handle = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
    int reuse = 1;
    // SO_REUSEADDR lets a restarted server bind again a port whose old connections still linger.
    // The backlog holds 16 pending connections.
    if (m_handle < 0 || setsockopt(m_handle, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse) != 0
        || ::bind(m_handle, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0 || ::listen(m_handle, 16) != 0) {
        close();
        return false;
    }
    return true;
}

int TcpListener::port() const { return TcpSocket::localPortOf(m_handle); }

std::optional<TcpSocket> TcpListener::accept(int timeoutMs)
{
    if (m_handle < 0)
        return std::nullopt;
    pollfd entry {m_handle, POLLIN, 0};
    // A timeout and a poll error both give nothing. A negative timeoutMs makes poll wait without
    // bound.
    if (::poll(&entry, 1, timeoutMs) <= 0)
        return std::nullopt;
    int connection = ::accept4(m_handle, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0)
        return std::nullopt;
    // adopt switches the new connection to non-blocking, so its sends and receives wait through
    // the same bounded polls as a connected socket's.
    return TcpSocket::adopt(connection);
}

void TcpListener::close()
{
    if (m_handle >= 0)
        ::close(std::exchange(m_handle, -1));
}

} // namespace platform::net
