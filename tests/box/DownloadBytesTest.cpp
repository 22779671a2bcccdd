#include "box/shell/DownloadBytes.h"

#include "tests/support/StandinServer.h"

#include <gtest/gtest.h>

namespace {

TEST(DownloadBytes, FetchesTheWholeBody)
{
    testsupport::StandinServer server;
    ASSERT_TRUE(server.running());
    // The update directory's request log: a JSON list, empty on a fresh server.
    const base::ByteSet body = box::DownloadBytes(server.baseUrl() + "standin/update/requests");
    EXPECT_EQ(base::asView(body), "[]");
}

TEST(DownloadBytes, UnreachableOrMalformedAddressesGiveNothing)
{
    for (const char* address : { "http://127.0.0.1:1/tongji.html", "not an address", "file:///etc/passwd" })
        EXPECT_TRUE(box::DownloadBytes(address).empty()) << address;
}

} // namespace
