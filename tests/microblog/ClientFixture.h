#pragma once
// A client on a recording transport with a pinned clock and nonce, alerts and browser opens recorded.
#include "RecordingHttpClient.h"
#include "base/Encoding.h"
#include "microblog/Digest.h"
#include "microblog/Hooks.h"
#include "microblog/LibraryState.h"
#include "microblog/MicroblogClient.h"

#include <gtest/gtest.h>

namespace microblog::testing {

inline constexpr const char* kApiBase = "http://api.test/";
inline constexpr const char* kTimestamp = "1191242096";
// What the service answers a credential check with for a pair it knows.
inline constexpr const char* kAccountRecord = "<user><id>1000001</id><screen_name>x</screen_name></user>";

// GBK text from a UTF-8 literal of the test source.
inline base::Text gbk(std::string_view utf8)
{
    return base::utf8ToGbkLossy(utf8);
}

class ClientFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        client.signer().setClock([] { return std::int64_t {1191242096}; });
        client.signer().setRandomSource([] { return std::uint32_t {42}; });
        setAlertHook([this](const base::Text&, const base::Text& message) { alerts.push_back(message); });
        setOpenAddressHook([this](const base::Text& address) { opened.push_back(address); });
        setLastError({});
    }

    void TearDown() override
    {
        setAlertHook({});
        setOpenAddressHook({});
        // The names are the library's, shared by every test: put back what the next one expects.
        setFileParamNames("pic,file,image");
    }

    // Created with "appkey"/"appsecret" and holding the pair "usertoken"/"tokensecret".
    void authorise()
    {
        ASSERT_TRUE(client.create("appkey", "appsecret"));
        transport.answer(kAccountRecord);
        ASSERT_TRUE(client.restoreSession("usertoken", "tokensecret"));
        transport.calls.clear();
    }

    // The nonce every request of the fixture carries.
    static base::Text nonce() { return md5Hex(base::Text("42") + kTimestamp); }

    // The only call made since the last clear.
    const RecordedCall& onlyCall() const
    {
        EXPECT_EQ(transport.calls.size(), 1u);
        static const RecordedCall none;
        return transport.calls.empty() ? none : transport.calls.back();
    }

    RecordingHttpClient transport;
    MicroblogClient client {transport, kApiBase};
    std::vector<base::Text> alerts;
    std::vector<base::Text> opened;
};

} // namespace microblog::testing
