#pragma once
// A small web server on 127.0.0.1 for the page-engine tests: fixed pages by path, a count of the
// requests each path got, and one path that never answers.
#include "platform/net/TcpListener.h"

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class LoopbackPages {
public:
    // Serves `pages` (path -> HTML); "/stall" accepts and never answers; anything else is 404.
    explicit LoopbackPages(std::map<std::string, std::string> pages);
    ~LoopbackPages();

    // "http://127.0.0.1:<port><path>".
    std::string address(const std::string& path) const;
    // How many requests asked for `path`.
    int hits(const std::string& path) const;

private:
    void serve(platform::net::TcpSocket connection);

    std::map<std::string, std::string> m_pages;
    platform::net::TcpListener m_listener;
    std::atomic<bool> m_stopping { false };
    mutable std::mutex m_mutex;
    std::map<std::string, int> m_hits;
    std::vector<std::thread> m_connections;
    std::thread m_acceptor;
};
