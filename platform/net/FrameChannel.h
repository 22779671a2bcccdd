#pragma once
// One end of a local stream socket that carries frames: a 4-byte little-endian length, then that
// many bytes. Used between a program and its network helper process.
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform::net {

class FrameChannel {
public:
    using Deadline = std::optional<std::chrono::steady_clock::time_point>;

    // Takes over `socket` and closes it when destroyed.
    explicit FrameChannel(int socket);
    ~FrameChannel();
    FrameChannel(const FrameChannel&) = delete;
    FrameChannel& operator=(const FrameChannel&) = delete;

    // Sends the whole frame; false when the peer is gone. Never raises SIGPIPE.
    bool send(std::string_view payload);

    // The next frame's payload. Nothing at the end of the stream, on an error, for a frame longer
    // than `maxBytes`, or once `deadline` (none: no bound) has passed; timedOut() tells the last.
    std::optional<std::string> receive(std::size_t maxBytes, Deadline deadline = std::nullopt);

    bool timedOut() const { return m_timedOut; }

private:
    bool receiveExactly(char* into, std::size_t count, Deadline deadline);

    int m_socket;
    bool m_timedOut = false;
};

} // namespace platform::net
