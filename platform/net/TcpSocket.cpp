// TcpSocket over POSIX sockets.
#include "platform/net/TcpSocket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace platform::net {
namespace {

// Waits for `events` on `handle` for at most `timeoutMs`; EINTR does not cut the wait short of a result.
int pollFor(int handle, short events, int timeoutMs)
{
    pollfd entry {handle, events, 0};
    int ready;
    do {
        ready = ::poll(&entry, 1, timeoutMs);
    } while (ready < 0 && errno == EINTR);
    if (ready <= 0)
        return ready;
    return (entry.revents & (events | POLLHUP | POLLERR)) ? 1 : 0;
}

bool connectedWithin(int handle, int timeoutMs)
{
    if (pollFor(handle, POLLOUT, timeoutMs) <= 0)
        return false;
    int error = 0;
    socklen_t length = sizeof error;
    return getsockopt(handle, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
}

} // namespace

TcpSocket::~TcpSocket() { close(); }

TcpSocket TcpSocket::adopt(int handle)
{
    TcpSocket socket;
    socket.m_handle = handle;
    return socket;
}

TcpSocket::TcpSocket(TcpSocket&& other) noexcept
    : m_handle(std::exchange(other.m_handle, -1))
    , m_timeoutMs(other.m_timeoutMs)
{
}

TcpSocket& TcpSocket::operator=(TcpSocket&& other) noexcept
{
    if (this != &other) {
        close();
        m_handle = std::exchange(other.m_handle, -1);
        m_timeoutMs = other.m_timeoutMs;
    }
    return *this;
}

bool TcpSocket::connect(const std::string& address, int port, int timeoutMs)
{
    close();
    sockaddr_in peer {};
    peer.sin_family = AF_INET;
    if (port <= 0 || port > 65535 || inet_pton(AF_INET, address.c_str(), &peer.sin_addr) != 1)
        return false;
    peer.sin_port = htons(static_cast<std::uint16_t>(port));
    m_handle = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
    if (m_handle < 0)
        return false;
    // Connect without blocking so the wait is bounded, then go back to blocking transfers.
    int flags = fcntl(m_handle, F_GETFL);
    fcntl(m_handle, F_SETFL, flags | O_NONBLOCK);
    int rc = ::connect(m_handle, reinterpret_cast<const sockaddr*>(&peer), sizeof peer);
    bool connected = rc == 0 || (errno == EINPROGRESS && connectedWithin(m_handle, timeoutMs));
    if (!connected) {
        close();
        return false;
    }
    fcntl(m_handle, F_SETFL, flags);
    return true;
}

bool TcpSocket::close()
{
    if (m_handle < 0)
        return false;
    int handle = std::exchange(m_handle, -1);
    return ::close(handle) == 0;
}

void TcpSocket::setTimeout(int timeoutMs) { m_timeoutMs = std::max(0, timeoutMs); }

bool TcpSocket::waitFor(short events) const { return m_handle >= 0 && pollFor(m_handle, events, m_timeoutMs) > 0; }

bool TcpSocket::sendText(std::string_view text)
{
    if (!waitFor(POLLOUT))
        return false;
    return ::send(m_handle, text.data(), text.size(), MSG_NOSIGNAL) > 0;
}

bool TcpSocket::sendBytes(std::span<const std::uint8_t> bytes)
{
    while (!bytes.empty()) {
        if (!waitFor(POLLOUT))
            return false;
        ssize_t sent = ::send(m_handle, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return false;
        bytes = bytes.subspan(static_cast<std::size_t>(sent));
    }
    return true;
}

std::optional<std::vector<std::uint8_t>> TcpSocket::receiveBytes(std::size_t maxBytes)
{
    if (!waitFor(POLLIN))
        return std::nullopt;
    std::vector<std::uint8_t> bytes(maxBytes);
    ssize_t received;
    do {
        received = ::recv(m_handle, bytes.data(), bytes.size(), 0);
    } while (received < 0 && errno == EINTR);
    if (received < 0)
        return std::nullopt;
    bytes.resize(static_cast<std::size_t>(received));
    return bytes;
}

std::optional<std::string> TcpSocket::receiveText()
{
    auto bytes = receiveBytes(1024);
    if (!bytes || bytes->empty())
        return std::nullopt;
    std::string text(bytes->begin(), bytes->end());
    return text.substr(0, text.find('\0'));
}

int TcpSocket::localPort() const
{
    sockaddr_in local {};
    socklen_t length = sizeof local;
    if (m_handle < 0 || getsockname(m_handle, reinterpret_cast<sockaddr*>(&local), &length) != 0)
        return 0;
    return ntohs(local.sin_port);
}

std::uint8_t TcpSocket::poll() const
{
    if (m_handle < 0)
        return kPollError;
    pollfd entry {m_handle, POLLIN | POLLOUT, 0};
    if (::poll(&entry, 1, 0) < 0 || (entry.revents & (POLLERR | POLLNVAL)))
        return kPollError;
    return (entry.revents & (POLLIN | POLLHUP)) ? kReadable : kNotReadable;
}

} // namespace platform::net
