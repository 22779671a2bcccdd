// TcpSocket over POSIX sockets.
#include "platform/net/TcpSocket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

namespace platform::net {
namespace {

// Waits for `events` on `handle` for at most `timeoutMs`; EINTR does not cut the wait short of a result.
int pollFor(int handle, short events, int timeoutMs)
{
    // The result is 1 when ready, 0 on timeout and -1 on error. After EINTR, poll restarts with
    // the full timeoutMs, because the time already spent is not subtracted.
    pollfd entry {handle, events, 0};
    int ready;
    do {
        ready = ::poll(&entry, 1, timeoutMs);
    } while (ready < 0 && errno == EINTR);
    if (ready <= 0)
        return ready;
    // POLLHUP and POLLERR count as ready, so the caller's next send or recv reports the failure
    // instead of waiting it out.
    return (entry.revents & (events | POLLHUP | POLLERR)) ? 1 : 0;
}

bool connectedWithin(int handle, int timeoutMs)
{
    // A non-blocking connect finishes when the socket becomes writable. SO_ERROR then tells
    // success from a failure such as a refusal.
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
    // The adopted handle keeps the default 60000 ms timeout until setTimeout is called.
    fcntl(handle, F_SETFL, fcntl(handle, F_GETFL) | O_NONBLOCK);
    TcpSocket socket;
    socket.m_handle = handle;
    return socket;
}

// The source gets -1, so its destructor closes nothing.
TcpSocket::TcpSocket(TcpSocket&& other) noexcept
    : m_handle(std::exchange(other.m_handle, -1))
    , m_timeoutMs(other.m_timeoutMs)
{
}

TcpSocket& TcpSocket::operator=(TcpSocket&& other) noexcept
{
    // The self-check keeps close() from dropping the handle being moved.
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
    // Port 0 is refused here: there is no peer on it.
    if (port <= 0 || port > 65535 || inet_pton(AF_INET, address.c_str(), &peer.sin_addr) != 1)
        return false;
    peer.sin_port = htons(static_cast<std::uint16_t>(port));
    m_handle = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
    if (m_handle < 0)
        return false;
    // The socket never blocks: every wait is a poll bounded by the time-out, and a transfer that
    // can go on at once costs one system call.
    fcntl(m_handle, F_SETFL, fcntl(m_handle, F_GETFL) | O_NONBLOCK);
    int rc = ::connect(m_handle, reinterpret_cast<const sockaddr*>(&peer), sizeof peer);
    // errno is read only when rc is not 0. Any errno other than EINPROGRESS, or a wait that runs
    // out, closes the socket.
    bool connected = rc == 0 || (errno == EINPROGRESS && connectedWithin(m_handle, timeoutMs));
    if (!connected) {
        close();
        return false;
    }
    // Requests go out in small blocks; waiting to merge them would stall the last one on the peer's
    // delayed acknowledgement.
    int noDelay = 1;
    setsockopt(m_handle, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
    return true;
}

bool TcpSocket::close()
{
    if (m_handle < 0)
        return false;
    // The member is cleared before ::close, so even a failed close leaves the object holding no
    // handle.
    int handle = std::exchange(m_handle, -1);
    return ::close(handle) == 0;
}

// A negative value becomes 0, and with 0 every wait ends at once because waitFor finds no time
// left.
void TcpSocket::setTimeout(int timeoutMs) { m_timeoutMs = std::max(0, timeoutMs); }

TcpSocket::Deadline TcpSocket::deadline() const { return std::chrono::steady_clock::now() + std::chrono::milliseconds(m_timeoutMs); }

bool TcpSocket::waitFor(short events, Deadline deadline) const
{
    // The time left is cut to whole milliseconds, so under 1 ms left counts as expired.
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    return m_handle >= 0 && left > 0 && pollFor(m_handle, events, static_cast<int>(left)) > 0;
}

long TcpSocket::sendSome(std::span<const std::uint8_t> bytes, Deadline deadline)
{
    for (;;) {
        ssize_t sent = ::send(m_handle, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent >= 0)
            return sent;
        // On EINTR the send is retried at once. On a full buffer it waits for room until the
        // deadline. Any other error, or a deadline that has passed, gives -1.
        if (errno == EINTR || ((errno == EAGAIN || errno == EWOULDBLOCK) && waitFor(POLLOUT, deadline)))
            continue;
        return -1;
    }
}

bool TcpSocket::sendText(std::string_view text)
{
    // This is a single send: a short send still returns true with the rest unsent. Empty text
    // returns false, since 0 bytes go out.
    return m_handle >= 0 && sendSome({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, deadline()) > 0;
}

bool TcpSocket::sendBytes(std::span<const std::uint8_t> bytes)
{
    // The time bound holds for the whole send: a peer that takes a few bytes at a time cannot stretch it.
    Deadline end = deadline();
    while (!bytes.empty()) {
        long sent = m_handle >= 0 ? sendSome(bytes, end) : -1;
        if (sent <= 0)
            return false;
        // For example, with 10,000 bytes, a first send of 4,096 leaves 5,904 for the next pass,
        // all under the same deadline. A send of 0 bytes ends the loop with false.
        bytes = bytes.subspan(static_cast<std::size_t>(sent));
    }
    return true;
}

std::optional<std::size_t> TcpSocket::receiveInto(std::span<std::uint8_t> buffer)
{
    if (m_handle < 0)
        return std::nullopt;
    // The deadline is set once per call, so a receive waits at most the timeout in total, even
    // across EINTR and repeated waits.
    Deadline end = deadline();
    for (;;) {
        ssize_t received = ::recv(m_handle, buffer.data(), buffer.size(), 0);
        // A count of 0 means the peer closed the connection.
        if (received >= 0)
            return static_cast<std::size_t>(received);
        if (errno != EINTR && !((errno == EAGAIN || errno == EWOULDBLOCK) && waitFor(POLLIN, end)))
            return std::nullopt;
    }
}

std::optional<std::vector<std::uint8_t>> TcpSocket::receiveBytes(std::size_t maxBytes)
{
    // The buffer is sized to maxBytes, then shrunk to the count received.
    std::vector<std::uint8_t> bytes(maxBytes);
    auto received = receiveInto(bytes);
    if (!received)
        return std::nullopt;
    bytes.resize(*received);
    return bytes;
}

std::optional<std::string> TcpSocket::receiveText()
{
    auto bytes = receiveBytes(1024);
    // A closed peer gives an empty vector, which becomes nothing here, so receiveText cannot tell
    // a close from an error.
    if (!bytes || bytes->empty())
        return std::nullopt;
    std::string text(bytes->begin(), bytes->end());
    // With no NUL, find returns npos and substr keeps the whole text.
    return text.substr(0, text.find('\0'));
}

int TcpSocket::localPortOf(int handle)
{
    sockaddr_in local {};
    socklen_t length = sizeof local;
    // On a socket bound to port 0, getsockname gives the port the system picked.
    if (handle < 0 || getsockname(handle, reinterpret_cast<sockaddr*>(&local), &length) != 0)
        return 0;
    return ntohs(local.sin_port);
}

std::uint8_t TcpSocket::poll() const
{
    if (m_handle < 0)
        return kPollError;
    pollfd entry {m_handle, POLLIN | POLLOUT, 0};
    // The poll does not wait. POLLOUT is asked for, but only the readable bits decide the answer.
    if (::poll(&entry, 1, 0) < 0 || (entry.revents & (POLLERR | POLLNVAL)))
        return kPollError;
    // POLLHUP counts as readable, because a recv then returns 0 at once instead of blocking.
    return (entry.revents & (POLLIN | POLLHUP)) ? kReadable : kNotReadable;
}

} // namespace platform::net
