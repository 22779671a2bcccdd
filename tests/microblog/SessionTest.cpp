// The session's life cycle: create, restoreSession, reset, the format and the authorisation guard.
#include "ClientFixture.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace microblog::testing {
namespace {

using SessionTest = ClientFixture;

TEST_F(SessionTest, FreshClientRefusesEveryApiOperationWithoutSending)
{
    EXPECT_EQ(client.state(), MicroblogClient::kNotCreated);
    EXPECT_EQ(client.format(), "xml");
    EXPECT_FALSE(client.requireAuthorised());
    EXPECT_EQ(lastError(), gbk("您未创建SDK"));
    EXPECT_TRUE(client.accountVerifyCredentials().empty());
    EXPECT_TRUE(client.statusesFriendsTimeline().empty());
    EXPECT_TRUE(transport.calls.empty());
    EXPECT_TRUE(alerts.empty());
}

TEST_F(SessionTest, CreateNeedsBothCredentialsAndRefusesASecondTimeWithAnAlert)
{
    EXPECT_FALSE(client.create("", "secret"));
    EXPECT_FALSE(client.create("key", ""));
    EXPECT_EQ(client.state(), MicroblogClient::kNotCreated);
    EXPECT_TRUE(alerts.empty());

    EXPECT_TRUE(client.create("key", "secret"));
    EXPECT_EQ(client.state(), MicroblogClient::kCreated);
    EXPECT_FALSE(client.create("other", "pair"));
    EXPECT_EQ(alerts, std::vector<base::Text> {gbk("您已创建新浪微博类，请注销创建再重新创建")});
    base::Text key, secret;
    client.appKeyPair(key, secret);
    EXPECT_EQ(key, "key");
    EXPECT_EQ(secret, "secret");
}

TEST_F(SessionTest, FormatIsJsonOnlyForOneAndResetBringsXmlBack)
{
    EXPECT_EQ(client.setFormat(1), "json");
    EXPECT_EQ(client.setFormat(0), "xml");
    EXPECT_EQ(client.setFormat(2), "xml");
    client.setFormat(1);
    authorise();
    client.setFormat(1);
    client.statusesUnread();
    EXPECT_EQ(onlyCall().url.rfind("http://api.test/statuses/unread.json?", 0), 0u);
    client.reset();
    EXPECT_EQ(client.format(), "xml");
}

TEST_F(SessionTest, RestoreSessionCountsAnyAnswerAndFallsBackOnSilence)
{
    EXPECT_FALSE(client.restoreSession("t", "ts"));
    EXPECT_EQ(lastError(), gbk("您未创建SDK"));
    EXPECT_TRUE(transport.calls.empty());

    ASSERT_TRUE(client.create("key", "secret"));
    transport.answer("");
    EXPECT_FALSE(client.restoreSession("t", "ts"));
    EXPECT_EQ(client.state(), MicroblogClient::kCreated);
    base::Text token, tokenSecret;
    client.tokenPair(token, tokenSecret);
    EXPECT_EQ(token, "t");
    EXPECT_EQ(tokenSecret, "ts");
    ASSERT_EQ(transport.calls.size(), 1u);
    EXPECT_EQ(transport.calls[0].url.rfind("http://api.test/account/verify_credentials.xml?", 0), 0u);

    transport.answer("<error><error_code>401</error_code></error>");
    EXPECT_TRUE(client.restoreSession("t2", "ts2"));
    EXPECT_EQ(client.state(), MicroblogClient::kAuthorised);
}

TEST_F(SessionTest, ResetEmptiesEveryCredentialAndRestoresTheSignerDefaults)
{
    authorise();
    client.signer().setVersion("2.0");
    client.signer().addFileParamName("");
    client.reset();

    EXPECT_EQ(client.state(), MicroblogClient::kNotCreated);
    base::Text a = "x", b = "y";
    client.appKeyPair(a, b);
    EXPECT_EQ(a + b, "");
    client.tokenPair(a, b);
    EXPECT_EQ(a + b, "");
    EXPECT_EQ(client.signer().versionText(), "1.0a");
    EXPECT_EQ(fileParamNames(), "pic,file,image");
    EXPECT_TRUE(client.create("key", "secret"));
}

TEST_F(SessionTest, PendingSessionIsNotAuthorised)
{
    ASSERT_TRUE(client.create("key", "secret"));
    transport.answer("oauth_token=rt&oauth_token_secret=rs");
    ASSERT_FALSE(client.requestAuthorisation(1).empty());
    transport.calls.clear();
    EXPECT_TRUE(client.statusesUnread().empty());
    EXPECT_EQ(lastError(), gbk("您未授权"));
    EXPECT_TRUE(transport.calls.empty());
}

TEST_F(SessionTest, SignerSettersKeepPairsWhole)
{
    OAuthSigner& signer = client.signer();
    EXPECT_TRUE(signer.setToken("t", "s"));
    EXPECT_FALSE(signer.setToken("", "other"));
    EXPECT_FALSE(signer.setConsumer("k", ""));
    EXPECT_EQ(signer.tokenPart(0), "t");
    EXPECT_EQ(signer.tokenPart(1), "s");
    EXPECT_EQ(signer.consumerPart(0), "");
    EXPECT_EQ(signer.addFileParamName("photo"), "pic,file,image,photo");
    EXPECT_EQ(signer.addFileParamName(""), "");
    EXPECT_EQ(signer.addFileParamName("pic"), "pic");
    EXPECT_EQ(signer.init(), "1.0a");
    EXPECT_EQ(signer.fileParamNamesText(), "pic,file,image");
}

// Notes the most requests it ever saw in flight at once.
class OverlapDetectingClient : public RecordingHttpClient {
public:
    http::HttpReply request(const base::Text& url, const base::Text& method, const base::Text& authorization) const override
    {
        const int inFlight = ++m_inFlight;
        maxInFlight = std::max(maxInFlight.load(), inFlight);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        http::HttpReply reply = RecordingHttpClient::request(url, method, authorization);
        --m_inFlight;
        return reply;
    }

    mutable std::atomic<int> maxInFlight {0};

private:
    mutable std::atomic<int> m_inFlight {0};
};

TEST(SessionConcurrencyTest, CallsFromSeveralThreadsNeverOverlap)
{
    OverlapDetectingClient transport;
    MicroblogClient client(transport, kApiBase);
    ASSERT_TRUE(client.create("key", "secret"));
    ASSERT_TRUE(client.restoreSession("t", "ts"));
    std::vector<std::thread> threads;
    for (int thread = 0; thread < 4; ++thread) {
        threads.emplace_back([&client] {
            for (int call = 0; call < 10; ++call)
                client.statusesUnread();
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(transport.calls.size(), 41u);
    EXPECT_EQ(transport.maxInFlight.load(), 1);
}

} // namespace
} // namespace microblog::testing
