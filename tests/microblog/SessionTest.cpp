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
    // requireAuthorised refuses through lastError, not the alert hook, which is why alerts stay
    // empty below.
    EXPECT_FALSE(client.requireAuthorised());
    EXPECT_EQ(lastError(), gbk("您未创建SDK"));
    EXPECT_TRUE(client.accountVerifyCredentials().empty());
    EXPECT_TRUE(client.statusesFriendsTimeline().empty());
    // Both operations are refused before the transport is touched.
    EXPECT_TRUE(transport.calls.empty());
    EXPECT_TRUE(alerts.empty());
}

TEST_F(SessionTest, CreateNeedsBothCredentialsAndRefusesASecondTimeWithAnAlert)
{
    // A missing half of the pair fails quietly: no alert and the state unchanged.
    EXPECT_FALSE(client.create("", "secret"));
    EXPECT_FALSE(client.create("key", ""));
    EXPECT_EQ(client.state(), MicroblogClient::kNotCreated);
    EXPECT_TRUE(alerts.empty());

    EXPECT_TRUE(client.create("key", "secret"));
    EXPECT_EQ(client.state(), MicroblogClient::kCreated);
    // Only a second create alerts; the first pair stays, as appKeyPair shows.
    EXPECT_FALSE(client.create("other", "pair"));
    EXPECT_EQ(alerts, std::vector<base::Text> {gbk("您已创建新浪微博类，请注销创建再重新创建")});
    base::Text key, secret;
    client.appKeyPair(key, secret);
    EXPECT_EQ(key, "key");
    EXPECT_EQ(secret, "secret");
}

TEST_F(SessionTest, FormatIsJsonOnlyForOneAndResetBringsXmlBack)
{
    // setFormat returns the format text it settled on: only 1 gives json, while 0 and 2 both give
    // xml.
    EXPECT_EQ(client.setFormat(1), "json");
    EXPECT_EQ(client.setFormat(0), "xml");
    EXPECT_EQ(client.setFormat(2), "xml");
    authorise();
    client.setFormat(1);
    client.statusesUnread();
    // The format becomes the extension of the operation's address.
    EXPECT_EQ(onlyCall().url.rfind("http://api.test/statuses/unread.json?", 0), 0u);
    client.reset();
    EXPECT_EQ(client.format(), "xml");
}

TEST_F(SessionTest, RestoreSessionNeedsAnAccountRecordAndFallsBackOnSilence)
{
    // Without create nothing is sent at all.
    EXPECT_FALSE(client.restoreSession("t", "ts"));
    EXPECT_EQ(lastError(), gbk("您未创建SDK"));
    EXPECT_TRUE(transport.calls.empty());

    ASSERT_TRUE(client.create("key", "secret"));
    // An empty answer: restoreSession reports failure but keeps the new pair and stays created.
    transport.answer("");
    EXPECT_FALSE(client.restoreSession("t", "ts"));
    EXPECT_EQ(client.state(), MicroblogClient::kCreated);
    base::Text token, tokenSecret;
    client.tokenPair(token, tokenSecret);
    EXPECT_EQ(token, "t");
    EXPECT_EQ(tokenSecret, "ts");
    ASSERT_EQ(transport.calls.size(), 1u);
    // The check is a single call to verify_credentials.
    EXPECT_EQ(transport.calls[0].url.rfind("http://api.test/account/verify_credentials.xml?", 0), 0u);

    // An error document is no proof: state and pair stay as they were before the call.
    for (const char* refusal : {"<error><error_code>401</error_code></error>", "<html><body>401 Unauthorized</body></html>",
             "<user><screen_name>x</screen_name></user>"}) {
        // The third refusal is a user record without an id, so a record only counts when it has
        // one.
        transport.answer(refusal);
        EXPECT_FALSE(client.restoreSession("t2", "ts2")) << refusal;
        EXPECT_EQ(lastError(), gbk("服务应答无效"));
        EXPECT_EQ(client.state(), MicroblogClient::kCreated);
        client.tokenPair(token, tokenSecret);
        EXPECT_EQ(token + "/" + tokenSecret, "t/ts");
    }

    transport.answer(kAccountRecord);
    // A record with an id authorises and clears lastError.
    EXPECT_TRUE(client.restoreSession("t2", "ts2"));
    EXPECT_EQ(lastError(), "");
    EXPECT_EQ(client.state(), MicroblogClient::kAuthorised);

    client.setFormat(1);
    // In json the same rules hold: an error object keeps the earlier pair and state, and an object
    // with an id is accepted.
    transport.answer("{\"error\": \"token rejected\", \"error_code\": 401}");
    EXPECT_FALSE(client.restoreSession("t3", "ts3"));
    EXPECT_EQ(client.state(), MicroblogClient::kAuthorised);
    client.tokenPair(token, tokenSecret);
    EXPECT_EQ(token + "/" + tokenSecret, "t2/ts2");
    transport.answer("{\"id\": 1000001, \"screen_name\": \"x\"}");
    EXPECT_TRUE(client.restoreSession("t3", "ts3"));
}

TEST_F(SessionTest, ResetEmptiesEveryCredentialAndRestoresTheSignerDefaults)
{
    authorise();
    client.signer().setVersion("2.0");
    client.signer().addFileParamName("");
    // reset empties both pairs through the out-parameters, puts the version back to 1.0a and
    // returns the state to not created.
    client.reset();

    EXPECT_EQ(client.state(), MicroblogClient::kNotCreated);
    base::Text a = "x", b = "y";
    client.appKeyPair(a, b);
    EXPECT_EQ(a + b, "");
    client.tokenPair(a, b);
    EXPECT_EQ(a + b, "");
    EXPECT_EQ(client.signer().versionText(), "1.0a");
    // The file parameter names belong to the library, not to one client: only their setter changes them.
    EXPECT_EQ(fileParamNames(), "");
    MicroblogClient other(transport, kApiBase);
    EXPECT_EQ(fileParamNames(), "");
    // After reset create succeeds again.
    EXPECT_TRUE(client.create("key", "secret"));
}

TEST_F(SessionTest, PendingSessionIsNotAuthorised)
{
    ASSERT_TRUE(client.create("key", "secret"));
    transport.answer("oauth_token=rt&oauth_token_secret=rs");
    // A request-token answer leaves a pending session, not an authorised one.
    ASSERT_FALSE(client.requestAuthorisation(1).empty());
    transport.calls.clear();
    // Refused with the not-authorised message, and again nothing is sent.
    EXPECT_TRUE(client.statusesUnread().empty());
    EXPECT_EQ(lastError(), gbk("您未授权"));
    EXPECT_TRUE(transport.calls.empty());
}

TEST_F(SessionTest, SignerSettersKeepPairsWhole)
{
    OAuthSigner& signer = client.signer();
    // A pair with an empty half is refused, and the pair already held stays whole.
    EXPECT_TRUE(signer.setToken("t", "s"));
    EXPECT_FALSE(signer.setToken("", "other"));
    EXPECT_FALSE(signer.setConsumer("k", ""));
    EXPECT_EQ(signer.tokenPart(0), "t");
    EXPECT_EQ(signer.tokenPart(1), "s");
    // The refused consumer left nothing behind: its key part is still empty.
    EXPECT_EQ(signer.consumerPart(0), "");
    // addFileParamName returns the new list: it appends a name, empties the list for an empty
    // name, and starts afresh from the empty list.
    EXPECT_EQ(signer.addFileParamName("photo"), "pic,file,image,photo");
    EXPECT_EQ(signer.addFileParamName(""), "");
    EXPECT_EQ(signer.addFileParamName("pic"), "pic");
    // init returns the version text and leaves the file names as they are.
    EXPECT_EQ(signer.init(), "1.0a");
    EXPECT_EQ(signer.fileParamNamesText(), "pic");
}

// Notes the most requests it ever saw in flight at once.
class OverlapDetectingClient : public RecordingHttpClient {
public:
    http::HttpReply request(const base::Text& url, const base::Text& method, const base::Text& authorization) const override
    {
        // This call is counted in before the sleep, so two overlapping calls would both be
        // counted.
        const int inFlight = ++m_inFlight;
        maxInFlight = std::max(maxInFlight.load(), inFlight);
        // The pause widens the window in which a second thread could enter.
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
    transport.answer(kAccountRecord);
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
    // Four threads of ten calls each, plus the credential check of restoreSession, make 41; a
    // maximum of one in flight means the client lets only one request reach the transport at a
    // time.
    EXPECT_EQ(transport.calls.size(), 41u);
    EXPECT_EQ(transport.maxInFlight.load(), 1);
}

} // namespace
} // namespace microblog::testing

namespace microblog::testing {
namespace {

TEST(SessionConcurrencyTest, EachThreadReadsTheRefusalOfItsOwnCall)
{
    RecordingHttpClient transport;
    MicroblogClient client(transport, kApiBase);
    ASSERT_TRUE(client.create("key", "secret"));
    transport.answer(kAccountRecord);
    ASSERT_TRUE(client.restoreSession("t", "ts"));
    const base::Text typeRange = gbk("错误的type范围");
    const base::Text tooLong = gbk("status长度超过140字(中文)");
    std::atomic<int> mismatches {0};
    auto refuseOften = [&](auto call, const base::Text& reason) {
        for (int round = 0; round < 200; ++round) {
            const http::HttpReply reply = call();
            // lastError must be kept per thread: each thread checks both the reply's error and
            // lastError against its own reason, so a shared value would soon show the other
            // thread's message.
            if (reply.error != reason || lastError() != reason)
                ++mismatches;
        }
    };
    // type 9 and a 241-byte status are both refused without sending.
    std::thread typeThread(refuseOften, [&] { return client.statusesResetCount(9); }, typeRange);
    std::thread statusThread(refuseOften, [&] { return client.statusesUpdate(base::Text(241, 'x')); }, tooLong);
    typeThread.join();
    statusThread.join();
    EXPECT_EQ(mismatches.load(), 0);

    // A call that goes through leaves no reason behind from the one before.
    EXPECT_TRUE(client.statusesResetCount(9).empty());
    EXPECT_EQ(lastError(), typeRange);
    // type 1 passes and is sent, clearing the reason left by the refusal just before.
    const http::HttpReply sent = client.statusesResetCount(1);
    EXPECT_EQ(sent.error, "");
    EXPECT_EQ(lastError(), "");
}

} // namespace
} // namespace microblog::testing
