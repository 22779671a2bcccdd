/*
 * Carries length-prefixed frames over one stream socket: send writes a 4-byte little-endian length
 * and the payload, and receive reads the length, checks it against the caller's bound and reads
 * exactly that many bytes. Both loop over partial transfers, and each receive resets m_timedOut so
 * it tells only that call's outcome.
 */
#include "platform/net/FrameChannel.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform::net {

FrameChannel::FrameChannel(int socket) : m_socket(socket) { }

FrameChannel::~FrameChannel()
{
    if (m_socket >= 0)
        close(m_socket);
}

bool FrameChannel::send(std::string_view payload)
{
    // The length prefix holds 32 bits, so a larger payload cannot be framed.
    if (payload.size() > 0xFFFFFFFFu)
        return false;
    const auto length = static_cast<std::uint32_t>(payload.size());
    const char header[4] = { static_cast<char>(length & 0xFF), static_cast<char>((length >> 8) & 0xFF),
        static_cast<char>((length >> 16) & 0xFF), static_cast<char>(length >> 24) };
    for (std::string_view part : { std::string_view(header, 4), payload }) {
        while (!part.empty()) {
            ssize_t sent = ::send(m_socket, part.data(), part.size(), MSG_NOSIGNAL);
            if (sent < 0 && errno == EINTR)
                continue;
            if (sent <= 0)
                return false;
            part.remove_prefix(static_cast<std::size_t>(sent));
        }
    }
    return true;
}

bool FrameChannel::receiveExactly(char* into, std::size_t count, Deadline deadline)
{
    while (count > 0) {
        int waitMs = -1;
        if (deadline) {
            // Rounded up, so 0.3 ms left still waits 1 ms instead of counting as timed out.
            auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) {
                m_timedOut = true;
                return false;
            }
            // Capped at a minute to fit poll's int timeout; a longer deadline just takes more
            // turns of the loop.
            waitMs = static_cast<int>(std::min<long long>(left.count(), 60000));
        }
        pollfd ready { m_socket, POLLIN, 0 };
        int polled = poll(&ready, 1, waitMs);
        if (polled < 0 && errno != EINTR)
            return false;
        if (polled <= 0)
            continue; // interrupted or the wait ran out: the loop checks the deadline
        ssize_t got = recv(m_socket, into, count, 0);
        if (got < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        // recv returning 0 is the peer's end of stream.
        if (got <= 0)
            return false;
        into += got;
        count -= static_cast<std::size_t>(got);
    }
    return true;
}

std::optional<std::string> FrameChannel::receive(std::size_t maxBytes, Deadline deadline)
{
    m_timedOut = false;
    unsigned char header[4];
    if (!receiveExactly(reinterpret_cast<char*>(header), 4, deadline))
        return std::nullopt;
    // header[3] is widened before the 24-bit shift, since an int shift of a byte of 128 or more
    // would overflow; bytes 0x0A 0x01 0x00 0x00 give 266.
    const std::size_t length = header[0] | (header[1] << 8) | (header[2] << 16) | (std::size_t(header[3]) << 24);
    // Checked before the buffer is allocated, so a large length from the peer allocates nothing.
    if (length > maxBytes)
        return std::nullopt;
    std::string payload(length, '\0');
    if (!receiveExactly(payload.data(), length, deadline))
        return std::nullopt;
    return payload;
}

} // namespace platform::net
