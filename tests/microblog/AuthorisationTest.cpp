// The out-of-band authorisation flow through every state.
#include "ClientFixture.h"

#include "http/UrlCodec.h"

namespace microblog::testing {
namespace {

class AuthorisationTest : public ClientFixture {
protected:
    // A failed ASSERT here returns from this helper only; gtest still records the failure, and the
    // test goes on.
    void createClient() { ASSERT_TRUE(client.create("appkey", "appsecret")); }

    // Pending with the request token "rt"/"rs".
    void startFlow()
    {
        createClient();
        // The fake transport's reply to the request-token call.
        transport.answer("oauth_token=rt&oauth_token_secret=rs");
        // With 1 as the first argument the address is returned but not opened, as the empty opened
        // list in the pending test shows.
        ASSERT_EQ(client.requestAuthorisation(1), "http://api.test/oauth/authorize?oauth_token=rt&oauth_callback=oob");
        // Cleared so each test sees only the calls it causes itself.
        transport.calls.clear();
    }
};

TEST_F(AuthorisationTest, RequestTokenCallIsSignedWithTheApplicationSecretAlone)
{
    createClient();
    transport.answer("oauth_token=rt&oauth_token_secret=rs");
    const base::Text address = client.requestAuthorisation();

    EXPECT_EQ(address, "http://api.test/oauth/authorize?oauth_token=rt&oauth_callback=oob");
    EXPECT_EQ(opened, std::vector<base::Text> {address});
    EXPECT_EQ(client.state(), MicroblogClient::kPending);
    // The base string lists the parameters sorted by name, each encoded once more. The key
    // "appsecret&" is the consumer secret with an empty token secret, since no token exists yet.
    const base::Text base = "GET&http%3A%2F%2Fapi.test%2Foauth%2Frequest_token&oauth_consumer_key%3Dappkey%26oauth_nonce%3D" + nonce()
        + "%26oauth_signature_method%3DHMAC-SHA1%26oauth_timestamp%3D1191242096%26oauth_version%3D1.0a";
    const RecordedCall& call = onlyCall();
    // The query keeps a different order from the base string and appends the signature last; the
    // empty authorization shows the OAuth parameters travel in the query alone.
    EXPECT_EQ(call.url, "http://api.test/oauth/request_token?oauth_consumer_key=appkey&oauth_signature_method=HMAC-SHA1"
                        "&oauth_timestamp=1191242096&oauth_nonce=" + nonce() + "&oauth_version=1.0a&oauth_signature="
            + http::urlEncode(hmacSha1Base64("appsecret&", base)));
    EXPECT_EQ(call.method, "GET");
    EXPECT_EQ(call.authorization, "");
}

TEST_F(AuthorisationTest, PendingReturnsTheStoredAddressUnlessRenewed)
{
    startFlow();
    // In the pending state the stored address comes back without a new call.
    EXPECT_EQ(client.requestAuthorisation(1), "http://api.test/oauth/authorize?oauth_token=rt&oauth_callback=oob");
    EXPECT_TRUE(transport.calls.empty());

    transport.answer("oauth_token=rt2&oauth_token_secret=rs2");
    // A second argument of 1 renews: one new call, and the new token goes into the address.
    EXPECT_EQ(client.requestAuthorisation(1, 1), "http://api.test/oauth/authorize?oauth_token=rt2&oauth_callback=oob");
    EXPECT_EQ(transport.calls.size(), 1u);
    EXPECT_TRUE(opened.empty());
}

TEST_F(AuthorisationTest, RefusalsByStateKeepTheStateAndSendNothing)
{
    // Before create, both steps refuse with the not-created error.
    EXPECT_EQ(client.requestAuthorisation(), "");
    EXPECT_EQ(lastError(), gbk("您未创建SDK"));
    EXPECT_FALSE(client.completeAuthorisation("1234"));
    EXPECT_EQ(lastError(), gbk("您未创建SDK"));

    createClient();
    EXPECT_FALSE(client.completeAuthorisation("1234"));
    EXPECT_EQ(lastError(), gbk("您未获取授权"));

    transport.answer(kAccountRecord);
    // Restoring a session with the account record moves the client to kAuthorised, where both
    // steps refuse again.
    ASSERT_TRUE(client.restoreSession("t", "ts"));
    transport.calls.clear();
    EXPECT_EQ(client.requestAuthorisation(), "");
    EXPECT_EQ(lastError(), gbk("您已登陆/已获取授权 请注销后再登陆"));
    EXPECT_FALSE(client.completeAuthorisation("1234"));
    EXPECT_EQ(lastError(), gbk("您已授权"));
    EXPECT_EQ(client.state(), MicroblogClient::kAuthorised);
    EXPECT_TRUE(transport.calls.empty());
}

TEST_F(AuthorisationTest, ErrorAndBlankAnswersEndTheFlowWhereItWas)
{
    struct Case {
        const char* answer;
        const char* error;
    };
    // Error answers give the parameter error; empty or blank answers give the communication error.
    // A failure keeps kCreated during the first step and kPending during the second.
    const Case cases[] = {
        {"error_code=401&error=bad", "参数错误"},
        {"oauth_token=a&error_code=1", "参数错误"},
        {"", "通信错误"},
        {"   ", "通信错误"},
    };
    createClient();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        transport.answer(c.answer);
        EXPECT_EQ(client.requestAuthorisation(1), "");
        EXPECT_EQ(lastError(), gbk(c.error));
        EXPECT_EQ(client.state(), MicroblogClient::kCreated);
    }
    transport.answer("oauth_token=rt&oauth_token_secret=rs");
    ASSERT_FALSE(client.requestAuthorisation(1).empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        transport.answer(c.answer);
        EXPECT_FALSE(client.completeAuthorisation("1234"));
        EXPECT_EQ(lastError(), gbk(c.error));
        EXPECT_EQ(client.state(), MicroblogClient::kPending);
    }
}

TEST_F(AuthorisationTest, VerifierGoesOutWithoutSpacesAndBringsTheAccessPair)
{
    startFlow();
    transport.answer("oauth_token=at&oauth_token_secret=as&user_id=77");
    // Spaces are stripped, so " 12 34 " goes out as "1234". The key "appsecret&rs" now includes
    // the request-token secret. In the base string, oauth_token and oauth_verifier sort between
    // timestamp and version; in the query they come after the signature.
    EXPECT_TRUE(client.completeAuthorisation(" 12 34 "));

    EXPECT_EQ(client.state(), MicroblogClient::kAuthorised);
    base::Text token, secret;
    client.tokenPair(token, secret);
    EXPECT_EQ(token, "at");
    EXPECT_EQ(secret, "as");
    const base::Text base = "GET&http%3A%2F%2Fapi.test%2Foauth%2Faccess_token&oauth_consumer_key%3Dappkey%26oauth_nonce%3D" + nonce()
        + "%26oauth_signature_method%3DHMAC-SHA1%26oauth_timestamp%3D1191242096%26oauth_token%3Drt%26oauth_verifier%3D1234"
          "%26oauth_version%3D1.0a";
    EXPECT_EQ(onlyCall().url, "http://api.test/oauth/access_token?oauth_consumer_key=appkey&oauth_signature_method=HMAC-SHA1"
                              "&oauth_timestamp=1191242096&oauth_nonce=" + nonce() + "&oauth_version=1.0a&oauth_signature="
            + http::urlEncode(hmacSha1Base64("appsecret&rs", base)) + "&oauth_token=rt&oauth_verifier=1234");
}

TEST_F(AuthorisationTest, VerifierOfSpacesOnlyIsRefusedByTheSigner)
{
    startFlow();
    // A verifier of only spaces becomes empty: the signer raises an alert, nothing is sent, and
    // the error is the communication error.
    EXPECT_FALSE(client.completeAuthorisation("   "));
    EXPECT_EQ(alerts, std::vector<base::Text> {gbk("verifier参数错误")});
    EXPECT_EQ(lastError(), gbk("通信错误"));
    EXPECT_TRUE(transport.calls.empty());
}

TEST_F(AuthorisationTest, AnswersWithoutBothTokenValuesFailAndKeepStateAndPair)
{
    createClient();
    // Three answers that lack a usable token or secret: the secret is missing, the answer is HTML,
    // or the token is empty.
    for (const char* answer : {"oauth_token=lonely", "<html><body>Service Unavailable</body></html>", "oauth_token=&oauth_token_secret=s"}) {
        transport.answer(answer);
        EXPECT_EQ(client.requestAuthorisation(1), "") << answer;
        EXPECT_EQ(lastError(), gbk("服务应答无效"));
        EXPECT_EQ(client.state(), MicroblogClient::kCreated);
    }
    EXPECT_EQ(client.authoriseUrl(), "");

    transport.answer("oauth_token=rt&oauth_token_secret=rs");
    ASSERT_FALSE(client.requestAuthorisation(1).empty());
    base::Text token, secret;
    // Completion also fails without user_id, even when both token values are present.
    for (const char* answer : {"oauth_token=at&oauth_token_secret=as", "<html><head><title>401 Unauthorized</title></head></html>"}) {
        transport.answer(answer);
        EXPECT_FALSE(client.completeAuthorisation("1234")) << answer;
        EXPECT_EQ(lastError(), gbk("服务应答无效"));
        EXPECT_EQ(client.state(), MicroblogClient::kPending);
        client.tokenPair(token, secret);
        // A failed completion leaves the request pair rt/rs in place.
        EXPECT_EQ(token + "/" + secret, "rt/rs");
    }

    transport.answer("oauth_token=at&oauth_token_secret=as&user_id=7");
    EXPECT_TRUE(client.completeAuthorisation("1234"));
    EXPECT_EQ(lastError(), "");
    client.tokenPair(token, secret);
    EXPECT_EQ(token + "/" + secret, "at/as");
    EXPECT_EQ(client.state(), MicroblogClient::kAuthorised);
}

TEST_F(AuthorisationTest, TokenAndVerifierAreEncodedInAddressesAndSignedAlike)
{
    createClient();
    // The parsed token keeps "&t#1", because that piece holds no '='; the address carries it
    // encoded as r%26t%231.
    transport.answer("oauth_token=r&t#1&oauth_token_secret=rs");
    EXPECT_EQ(client.requestAuthorisation(1), "http://api.test/oauth/authorize?oauth_token=r%26t%231&oauth_callback=oob");
    // The base string holds what the address carries, encoded once more.
    base::Text method;
    ParameterList verifier {"12&3"};
    const base::Text base = client.signer().baseString("http://api.test/oauth/access_token", nonce(), kTimestamp,
        RequestMode::AccessToken, method, verifier);
    // The token and verifier, already encoded once in the address, are encoded again in the base
    // string: r%26t%231 becomes r%2526t%25231.
    EXPECT_NE(base.find("oauth_token%3Dr%2526t%25231%26oauth_verifier%3D12%25263"), base::Text::npos) << base;
    transport.calls.clear();
    transport.answer("oauth_token=at&oauth_token_secret=as&user_id=7");
    ASSERT_TRUE(client.completeAuthorisation("12&3"));
    const std::string url = onlyCall().url;
    EXPECT_NE(url.find("&oauth_token=r%26t%231&oauth_verifier=12%263"), std::string::npos) << url;
    // The signature sent with the completion call matches the one computed from that base string.
    EXPECT_NE(url.find("&oauth_signature=" + http::urlEncode(hmacSha1Base64("appsecret&rs", base)) + "&"), std::string::npos);
}

} // namespace
} // namespace microblog::testing
