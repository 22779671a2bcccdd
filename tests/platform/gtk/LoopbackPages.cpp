#include "LoopbackPages.h"

#include <chrono>

LoopbackPages::LoopbackPages(std::map<std::string, std::string> pages)
    : m_pages(std::move(pages))
{
    // Listening starts before the acceptor thread, so address() has a port as soon as the
    // constructor returns.
    m_listener.listen("127.0.0.1");
    m_acceptor = std::thread([this] {
        while (!m_stopping) {
            // The bounded wait lets the loop come back to m_stopping even when no client connects,
            // so the destructor's join can finish.
            if (auto connection = m_listener.accept(100)) {
                std::lock_guard lock(m_mutex);
                m_connections.emplace_back([this, c = std::move(*connection)]() mutable { serve(std::move(c)); });
            }
        }
    });
}

LoopbackPages::~LoopbackPages()
{
    // Stopping comes first, so the acceptor, every serve loop and any "/stall" connection all see
    // it and return.
    m_stopping = true;
    // The acceptor is joined before m_connections is walked, so no thread is added to the vector
    // while it is being joined.
    m_acceptor.join();
    for (auto& connection : m_connections)
        connection.join();
}

std::string LoopbackPages::address(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(m_listener.port()) + path;
}

int LoopbackPages::hits(const std::string& path) const
{
    std::lock_guard lock(m_mutex);
    const auto found = m_hits.find(path);
    return found == m_hits.end() ? 0 : found->second;
}

void LoopbackPages::serve(platform::net::TcpSocket connection)
{
    connection.setTimeout(200);
    std::string request;
    // Headers end at the first blank line; the body of a request is never read.
    while (!m_stopping && request.find("\r\n\r\n") == std::string::npos) {
        const auto state = connection.poll();
        if (state == platform::net::TcpSocket::kPollError)
            return;
        if (state != platform::net::TcpSocket::kReadable) {
            // Nothing to read yet: wait 10 ms and poll again rather than block in receive.
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            continue;
        }
        const auto bytes = connection.receiveText();
        // A failed or empty read ends the connection without counting a hit.
        if (!bytes || bytes->empty())
            return;
        request += *bytes;
    }
    // The path is the text between the first and second spaces of the request line, e.g. "GET
    // /second HTTP/1.1" gives "/second".
    const auto pathStart = request.find(' ') + 1;
    const std::string path = request.substr(pathStart, request.find(' ', pathStart) - pathStart);
    {
        std::lock_guard lock(m_mutex);
        // Every parsed request is counted, including "/stall" and paths that get a 404.
        ++m_hits[path];
    }
    if (path == "/stall") {
        while (!m_stopping)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return;
    }
    const auto page = m_pages.find(path);
    const std::string body = page == m_pages.end() ? "not here" : page->second;
    // Content-Length is the body's byte count and the connection is marked to close, so a client
    // needs no other framing.
    connection.sendText(std::string(page == m_pages.end() ? "HTTP/1.1 404 Not Found" : "HTTP/1.1 200 OK")
        + "\r\nContent-Type: text/html; charset=utf-8\r\nConnection: close\r\nContent-Length: "
        + std::to_string(body.size()) + "\r\n\r\n" + body);
}
