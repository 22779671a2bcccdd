#pragma once
// Short time bounds for every test that talks to a loopback peer, and the peer itself, stopped
// in tear-down.
#include "http/HttpReply.h"
#include "tests/http/LoopbackServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace http::test {

inline std::string asText(const base::ByteSet& bytes) { return std::string(bytes.begin(), bytes.end()); }

// A peer that misbehaves, and the body the caller should get back from it.
struct BadPeer {
    const char* what;
    LoopbackServer::Handler handler;
    std::string body;
};

class NetworkFixture : public ::testing::Test {
protected:
    static constexpr int kTransferTimeoutMs = 1500;

    void SetUp() override
    {
        setenv("NIMDESK_HTTP_CONNECT_TIMEOUT_MS", "1000", 1);
        setenv("NIMDESK_HTTP_TRANSFER_TIMEOUT_MS", std::to_string(kTransferTimeoutMs).c_str(), 1);
    }

    void TearDown() override
    {
        m_server.reset();
        unsetenv("NIMDESK_HTTP_CONNECT_TIMEOUT_MS");
        unsetenv("NIMDESK_HTTP_TRANSFER_TIMEOUT_MS");
    }

    LoopbackServer& serve(LoopbackServer::Handler handler)
    {
        m_server = std::make_unique<LoopbackServer>(std::move(handler));
        served(*m_server);
        return *m_server;
    }

    // Called with each new server, before the test talks to it.
    virtual void served(LoopbackServer&) { }

    // An address on loopback where nobody listens any more.
    static std::string closedPortUrl(std::string_view path)
    {
        LoopbackServer gone(LoopbackServer::answering(""));
        return gone.url(path);
    }

    // Serves each peer in turn: `call` (server -> HttpReply) gets the peer's body back, within the time bound.
    template <typename Call>
    void expectBodiesWithinBound(const std::vector<BadPeer>& peers, Call call)
    {
        for (const auto& peer : peers) {
            serve(peer.handler);
            HttpReply reply;
            auto took = millisecondsOf([&] { reply = call(server()); });
            EXPECT_EQ(asText(reply.body), peer.body) << peer.what;
            EXPECT_LT(took, kTransferTimeoutMs + 1000) << peer.what;
        }
    }

    LoopbackServer& server() { return *m_server; }

    // Milliseconds `call` took.
    template <typename Call>
    static long long millisecondsOf(Call call)
    {
        auto start = std::chrono::steady_clock::now();
        call();
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    }

private:
    std::unique_ptr<LoopbackServer> m_server;
};

} // namespace http::test
