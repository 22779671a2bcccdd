#pragma once
// A plain TCP connection over IPv4 with blocking sends and receives bounded in time.
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::net {

class TcpSocket {
public:
    // What poll reports.
    static constexpr std::uint8_t kReadable = 0;
    static constexpr std::uint8_t kNotReadable = 1;
    static constexpr std::uint8_t kPollError = 255;

    TcpSocket() = default;
    ~TcpSocket();
    TcpSocket(const TcpSocket&) = delete;
    TcpSocket& operator=(const TcpSocket&) = delete;
    TcpSocket(TcpSocket&& other) noexcept;
    TcpSocket& operator=(TcpSocket&& other) noexcept;

    // Takes ownership of a connected socket handle of the system.
    static TcpSocket adopt(int handle);

    // Closes any connection held, then connects to the dotted IPv4 `address` on `port`, waiting
    // at most `timeoutMs`. True on success.
    bool connect(const std::string& address, int port, int timeoutMs);
    // Closes the connection; false when none was open or closing failed.
    bool close();
    bool isOpen() const { return m_handle >= 0; }

    // Every later send and receive waits at most `timeoutMs` (the default is 60 s).
    void setTimeout(int timeoutMs);

    // Sends the text's bytes; true when more than 0 bytes went out.
    bool sendText(std::string_view text);
    // Sends all of `bytes`, resuming short sends; false on an error or when the time bound ran out.
    bool sendBytes(std::span<const std::uint8_t> bytes);

    // One receive of up to `maxBytes`: the bytes (none when the peer closed), or nothing on an error
    // or when no byte came within the time bound.
    std::optional<std::vector<std::uint8_t>> receiveBytes(std::size_t maxBytes = 2048);
    // The same into `buffer`: the count received (0 when the peer closed), or nothing.
    std::optional<std::size_t> receiveInto(std::span<std::uint8_t> buffer);
    // One receive of up to 1,024 bytes read as text up to its first NUL; nothing also when the peer closed.
    std::optional<std::string> receiveText();

    // The local port of the connection, 0 when there is none.
    int localPort() const { return localPortOf(m_handle); }
    // The local port a socket handle of the system is bound to, 0 when none or not a socket.
    static int localPortOf(int handle);
    // Without waiting: kReadable when a receive would not block, kNotReadable otherwise, kPollError on an error.
    std::uint8_t poll() const;

private:
    using Deadline = std::chrono::steady_clock::time_point;

    // Now plus the time-out.
    Deadline deadline() const;
    // Waits for `events` until `deadline`; false when they did not come.
    bool waitFor(short events, Deadline deadline) const;
    // One send, waiting while the socket's buffer is full: the count sent, or -1 on an error or time-out.
    long sendSome(std::span<const std::uint8_t> bytes, Deadline deadline);

    int m_handle = -1;
    int m_timeoutMs = 60000;
};

} // namespace platform::net
