#pragma once
// The stand-in services and a client of them, for the box's tests that talk to the service.
#include "http/HttpClient.h"
#include "microblog/MicroblogClient.h"
#include "platform/net/TcpSocket.h"
#include "tests/support/StandinServer.h"

#include <gtest/gtest.h>

#include <string>

namespace boxtest {

class StandinSession : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.running()) << server.errorLog(); }

    // The site root without its trailing slash: the vendor's site and the API base at once.
    std::string site() const { return "http://127.0.0.1:" + std::to_string(server.port()); }

    // An unsigned GET of `path` (starting with "/") on the stand-in; the answer's bytes.
    base::ByteSet get(const std::string& path) const { return transport.request(site() + path, "GET", "").body; }

    // What the sign-in window's page does: sign in on the vendor's page, which redirects to the return
    // address. The redirect is read by hand, as the web view reports it before following it.
    std::string returnAddressFromPages() const
    {
        platform::net::TcpSocket socket;
        EXPECT_TRUE(socket.connect("127.0.0.1", server.port(), 5000));
        socket.sendText("GET /sina1/login?approve=1 HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
        std::string answer;
        while (auto chunk = socket.receiveBytes(4096)) {
            if (chunk->empty())
                break;
            answer.append(chunk->begin(), chunk->end());
        }
        auto at = answer.find("Location: ");
        EXPECT_NE(at, std::string::npos) << answer;
        auto value = answer.substr(at + 10);
        return site() + value.substr(0, value.find("\r\n"));
    }

    testsupport::StandinServer server;
    http::HttpClient transport;
    microblog::MicroblogClient client {transport, server.baseUrl()};
};

} // namespace boxtest
