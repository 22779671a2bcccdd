#pragma once
// A listening TCP socket on IPv4, for local peers: the test servers and the benchmark's.
#include "platform/net/TcpSocket.h"

#include <optional>
#include <string>

namespace platform::net {

class TcpListener {
public:
    TcpListener() = default;
    ~TcpListener();
    TcpListener(const TcpListener&) = delete;
    TcpListener& operator=(const TcpListener&) = delete;

    // Listens on the dotted IPv4 `address` and `port` (0: a free port the system picks). False on failure.
    bool listen(const std::string& address, int port = 0);
    // The port listened on, 0 when not listening.
    int port() const;
    // The next connection, waiting at most `timeoutMs`; nothing when none came.
    std::optional<TcpSocket> accept(int timeoutMs);
    void close();

private:
    int m_handle = -1;
};

} // namespace platform::net
