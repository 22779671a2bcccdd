// The out-of-band authorisation flow through every state.
#include "ClientFixture.h"

#include "http/UrlCodec.h"

namespace microblog::testing {
namespace {

class AuthorisationTest : public ClientFixture {
protected:
    void createClient() { ASSERT_TRUE(client.create("appkey", "appsecret")); }

    // Pending with the request token "rt"/"rs".
    void startFlow()
    {
        createClient();
        transport.answer("oauth_token=rt&oauth_token_secret=rs");
        ASSERT_EQ(client.requestAuthorisation(1), "http://api.test/oauth/authorize?oauth_token=rt&oauth_callback=oob");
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
    const base::Text base = "GET&http%3A%2F%2Fapi.test%2Foauth%2Frequest_token&oauth_consumer_key%3Dappkey%26oauth_nonce%3D" + nonce()
        + "%26oauth_signature_method%3DHMAC-SHA1%26oauth_timestamp%3D1191242096%26oauth_version%3D1.0a";
    const RecordedCall& call = onlyCall();
    EXPECT_EQ(call.url, "http://api.test/oauth/request_token?oauth_consumer_key=appkey&oauth_signature_method=HMAC-SHA1"
                        "&oauth_timestamp=1191242096&oauth_nonce=" + nonce() + "&oauth_version=1.0a&oauth_signature="
            + http::urlEncode(hmacSha1Base64("appsecret&", base)));
    EXPECT_EQ(call.method, "GET");
    EXPECT_EQ(call.authorization, "");
}

TEST_F(AuthorisationTest, PendingReturnsTheStoredAddressUnlessRenewed)
{
    startFlow();
    EXPECT_EQ(client.requestAuthorisation(1), "http://api.test/oauth/authorize?oauth_token=rt&oauth_callback=oob");
    EXPECT_TRUE(transport.calls.empty());

    transport.answer("oauth_token=rt2&oauth_token_secret=rs2");
    EXPECT_EQ(client.requestAuthorisation(1, 1), "http://api.test/oauth/authorize?oauth_token=rt2&oauth_callback=oob");
    EXPECT_EQ(transport.calls.size(), 1u);
    EXPECT_TRUE(opened.empty());
}

TEST_F(AuthorisationTest, RefusalsByStateKeepTheStateAndSendNothing)
{
    EXPECT_EQ(client.requestAuthorisation(), "");
    EXPECT_EQ(lastError(), gbk("您未创建SDK"));
    EXPECT_FALSE(client.completeAuthorisation("1234"));
    EXPECT_EQ(lastError(), gbk("您未创建SDK"));

    createClient();
    EXPECT_FALSE(client.completeAuthorisation("1234"));
    EXPECT_EQ(lastError(), gbk("您未获取授权"));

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
    EXPECT_FALSE(client.completeAuthorisation("   "));
    EXPECT_EQ(alerts, std::vector<base::Text> {gbk("verifier参数错误")});
    EXPECT_EQ(lastError(), gbk("通信错误"));
    EXPECT_TRUE(transport.calls.empty());
}

TEST_F(AuthorisationTest, IncompleteTokenAnswersKeepThePreviousPair)
{
    createClient();
    transport.answer("oauth_token=lonely");
    EXPECT_EQ(client.requestAuthorisation(1), "http://api.test/oauth/authorize?oauth_token=&oauth_callback=oob");
    EXPECT_EQ(client.state(), MicroblogClient::kPending);

    transport.answer("oauth_token=rt&oauth_token_secret=rs");
    client.requestAuthorisation(1, 1);
    transport.answer("oauth_token=at&oauth_token_secret=as");
    EXPECT_TRUE(client.completeAuthorisation("1234"));
    base::Text token, secret;
    client.tokenPair(token, secret);
    EXPECT_EQ(token + "/" + secret, "rt/rs");
    EXPECT_EQ(client.state(), MicroblogClient::kAuthorised);
}

} // namespace
} // namespace microblog::testing
