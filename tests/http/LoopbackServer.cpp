/*
 * Runs a local HTTP peer on its own thread. The constructor binds the listener and starts serve(),
 * which accepts one connection at a time, reads the request, stores it under m_mutex and hands the
 * socket to the handler. The destructor sets m_stopping and joins. A handler blocked in
 * holdUntilStopped, or a loop waiting in accept, sees the flag within one short wait. requests()
 * copies under the same mutex, so the test thread can read while serve() appends.
 */
#include "tests/http/LoopbackServer.h"

#include <chrono>

namespace http::test {
namespace {

// Reads one request: the head up to the blank line, then as many body bytes as it announces.
std::string readRequest(platform::net::TcpSocket& peer)
{
    std::string request;
    size_t headEnd = std::string::npos;
    size_t wanted = std::string::npos;
    // wanted stays npos until the blank line has arrived. Example: a head ending at index 100 with
    // "Content-Length: 5" gives wanted = 100 + 4 + 5 = 109.
    while (wanted == std::string::npos || request.size() < wanted) {
        auto bytes = peer.receiveBytes(64 * 1024);
        // A failed or empty receive ends the read with whatever has arrived so far.
        if (!bytes || bytes->empty())
            break;
        request.append(bytes->begin(), bytes->end());
        // The head is parsed only once; after headEnd is set, later chunks are only appended.
        if (headEnd == std::string::npos && (headEnd = request.find("\r\n\r\n")) != std::string::npos) {
            size_t at = request.find("Content-Length: ");
            // The header is matched case-sensitively, and only inside the head; a match in the
            // body counts as length 0.
            size_t length = at != std::string::npos && at < headEnd ? std::stoul(request.substr(at + 16)) : 0;
            wanted = headEnd + 4 + length;
        }
    }
    return request;
}

} // namespace

LoopbackServer::LoopbackServer(Handler handler) : m_handler(std::move(handler))
{
    // If listening fails, m_port stays 0.
    if (m_listener.listen("127.0.0.1"))
        m_port = m_listener.port();
    m_thread = std::thread([this] { serve(); });
}

LoopbackServer::~LoopbackServer()
{
    m_stopping = true;
    // Waits for the handler in progress to return before members are destroyed.
    m_thread.join();
}

std::string LoopbackServer::url(std::string_view path) const
{
    return "http://127.0.0.1:" + std::to_string(m_port) + std::string(path);
}

std::vector<std::string> LoopbackServer::requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

void LoopbackServer::holdUntilStopped() const
{
    while (!m_stopping)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

void LoopbackServer::serve()
{
    while (!m_stopping) {
        auto peer = m_listener.accept(20);
        if (!peer)
            continue;
        peer->setTimeout(5000);
        std::string request = readRequest(*peer);
        {
            std::lock_guard lock(m_mutex);
            m_requests.push_back(request);
        }
        m_handler(*peer, request, *this);
    }
}

LoopbackServer::Handler LoopbackServer::answering(std::string answer)
{
    return [answer = std::move(answer)](platform::net::TcpSocket& peer, const std::string&, LoopbackServer&) {
        // Ignores the request text and sends the same bytes to every connection.
        peer.sendBytes(std::span(reinterpret_cast<const std::uint8_t*>(answer.data()), answer.size()));
    };
}

std::string LoopbackServer::okAnswer(std::string_view body, std::string_view headers)
{
    // okAnswer("<ok>") gives "HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\n<ok>"; extra headers go
    // between Content-Length and the blank line.
    return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n" + std::string(headers) + "\r\n"
        + std::string(body);
}

} // namespace http::test
