#pragma once
// A local HTTP peer for tests: listens on a free loopback port, reads each request (head and
// Content-Length body), records it and lets the test's handler answer on the connection.
#include "platform/net/TcpListener.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace http::test {

class LoopbackServer {
public:
    using Handler = std::function<void(platform::net::TcpSocket& peer, const std::string& request, LoopbackServer& server)>;

    // Starts listening and serving at once, one connection at a time.
    explicit LoopbackServer(Handler handler);
    // Stops serving: a handler that holds a connection open is released first.
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int port() const { return m_port; }
    // "http://127.0.0.1:<port>" + path.
    std::string url(std::string_view path) const;
    // The requests received so far, head and body as they came.
    std::vector<std::string> requests() const;
    // Blocks a handler until the server stops: a peer that never closes or never answers.
    void holdUntilStopped() const;

    // A handler that sends `answer` and closes.
    static Handler answering(std::string answer);
    // A complete answer with status 200, the given extra header lines (each ending in CR LF) and body.
    static std::string okAnswer(std::string_view body, std::string_view headers = "");

private:
    void serve();

    platform::net::TcpListener m_listener;
    Handler m_handler;
    int m_port = 0;
    std::atomic<bool> m_stopping {false};
    mutable std::mutex m_mutex;
    std::vector<std::string> m_requests;
    std::thread m_thread;
};

} // namespace http::test
