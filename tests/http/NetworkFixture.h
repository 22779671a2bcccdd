#pragma once
// Short time bounds for every test that talks to a loopback peer, and the peer itself, stopped
// in tear-down.
#include "tests/http/LoopbackServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>

namespace http::test {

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
        return *m_server;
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
