#pragma once
// The stand-in services and a client of them, for the box's tests that talk to the service.
#include "http/HttpClient.h"
#include "microblog/MicroblogClient.h"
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

    testsupport::StandinServer server;
    http::HttpClient transport;
    microblog::MicroblogClient client {transport, server.baseUrl()};
};

} // namespace boxtest
