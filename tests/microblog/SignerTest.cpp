// The signer: digests, base strings, the shapes of signed requests and the credential alerts.
#include "ClientFixture.h"

#include "http/UrlCodec.h"

namespace microblog::testing {
namespace {

TEST(DigestTest, HmacSha1MatchesThePublishedOAuthVector)
{
    // The key is the consumer secret and the token secret joined by &, and the base string is the
    // method, the encoded address and the encoded sorted entries joined by &.
    EXPECT_EQ(hmacSha1Base64("kd94hf93k423kf44&pfkkdhi9sl3r4s00",
                  "GET&http%3A%2F%2Fphotos.example.net%2Fphotos&file%3Dvacation.jpg%26oauth_consumer_key%3Ddpf43f3p2l4k3l03"
                  "%26oauth_nonce%3Dkllo9940pd9333jh%26oauth_signature_method%3DHMAC-SHA1%26oauth_timestamp%3D1191242096"
                  "%26oauth_token%3Dnnch734d00sl2jdk%26oauth_version%3D1.0%26size%3Doriginal"),
        "tR3+Ty81lMeYAr/Fid0kMTYa/WM=");
}

TEST(DigestTest, LongAndEmptyKeysAndMd5AsLowerCaseHex)
{
    // An 80-byte key is longer than the 64-byte SHA-1 block, so it must be hashed before use.
    EXPECT_EQ(hmacSha1Base64(std::string(80, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First"),
        "qkrl4VJy0A6VcFY3zoo7Ve1AIRI=");
    // The empty key right after a real one: the per-thread context must not keep the old key.
    EXPECT_EQ(hmacSha1Base64("", ""), "+9sdGxiqbAgyS31ktx+3Y3BpDh0=");
    // md5Hex gives 32 lower-case hex digits; the fixture's nonce is built with it.
    EXPECT_EQ(md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

class SignerTest : public ClientFixture {
protected:
    // The signature the request must carry for `base` under the user's key.
    static base::Text signatureFor(const base::Text& base, const base::Text& key = "appsecret&tokensecret")
    {
        // Base64 can hold +, / and =, so the signature is percent-encoded as it appears in a query
        // or header; the default key is the fixture's appsecret and tokensecret.
        return http::urlEncode(hmacSha1Base64(key, base));
    }
};

TEST_F(SignerTest, GetWithoutParametersCarriesEverythingInTheQuery)
{
    authorise();
    client.accountVerifyCredentials();

    // Inside the base string the entries sort by name: consumer key, nonce, signature method,
    // timestamp, token, version.
    const base::Text base = "GET&http%3A%2F%2Fapi.test%2Faccount%2Fverify_credentials.xml&oauth_consumer_key%3Dappkey"
                            "%26oauth_nonce%3D" + nonce() + "%26oauth_signature_method%3DHMAC-SHA1%26oauth_timestamp%3D1191242096"
                            "%26oauth_token%3Dusertoken%26oauth_version%3D1.0a";
    const RecordedCall& call = onlyCall();
    // The query keeps a different, fixed order: consumer key, signature method, timestamp, nonce,
    // version, signature, then token.
    EXPECT_EQ(call.url, "http://api.test/account/verify_credentials.xml?oauth_consumer_key=appkey&oauth_signature_method=HMAC-SHA1"
                        "&oauth_timestamp=1191242096&oauth_nonce=" + nonce() + "&oauth_version=1.0a&oauth_signature="
            + signatureFor(base) + "&oauth_token=usertoken");
    EXPECT_EQ(call.method, "GET");
    // A GET without entries carries no Authorization header.
    EXPECT_EQ(call.authorization, "");
}

TEST_F(SignerTest, PostWithParametersSignsThemTwiceEncodedAndSendsThemOnceEncoded)
{
    authorise();
    client.statusesUpdate(gbk("a b&c+中"));

    // The status is encoded once as an entry and once more as part of the base string, so a space
    // becomes %20 and then %2520.
    const base::Text base = "POST&http%3A%2F%2Fapi.test%2Fstatuses%2Fupdate.xml&oauth_consumer_key%3Dappkey%26oauth_nonce%3D" + nonce()
        + "%26oauth_signature_method%3DHMAC-SHA1%26oauth_timestamp%3D1191242096%26oauth_token%3Dusertoken"
          "%26oauth_version%3D1.0a%26status%3Da%2520b%2526c%252B%25E4%25B8%25AD";
    const RecordedCall& call = onlyCall();
    // Only the entries go in the query, encoded once; the OAuth fields move to the header.
    EXPECT_EQ(call.url, "http://api.test/statuses/update.xml?status=a%20b%26c%2B%E4%B8%AD");
    EXPECT_EQ(call.method, "POST");
    // The header puts oauth_token before oauth_signature, unlike the GET query.
    EXPECT_EQ(call.authorization, "OAuth oauth_consumer_key=\"appkey\",oauth_signature_method=\"HMAC-SHA1\",oauth_timestamp=\"1191242096\","
                                  "oauth_nonce=\"" + nonce() + "\",oauth_version=\"1.0a\",oauth_token=\"usertoken\",oauth_signature=\""
            + signatureFor(base) + "\"");
}

TEST_F(SignerTest, EntriesSortByTheirEncodedBytesAndKeepTheirOrderInTheQuery)
{
    authorise();
    client.call("statusesUpdate", {{"status", "z"}, {"annotations", "a"}});
    // The query keeps the order the entries were given in.
    EXPECT_EQ(onlyCall().url, "http://api.test/statuses/update.xml?status=z&annotations=a");

    ParameterList params;
    addParam(params, "status=x", false, false);
    addParam(params, "count=5", false, false);
    base::Text method = "GET";
    // The base string sorts by encoded bytes, so count comes before the oauth_ fields and status
    // after them.
    const base::Text base = client.signer().baseString("http://h/p", "N", "T", RequestMode::Api, method, params);
    EXPECT_EQ(base, "GET&http%3A%2F%2Fh%2Fp&count%3D5%26oauth_consumer_key%3Dappkey%26oauth_nonce%3DN%26oauth_signature_method%3DHMAC-SHA1"
                    "%26oauth_timestamp%3DT%26oauth_token%3Dusertoken%26oauth_version%3D1.0a%26status%3Dx");
}

TEST_F(SignerTest, EmptyMethodComesBackAsGetAndTheTimestampIsUnixTime)
{
    authorise();
    client.signer().setClock([] { return std::int64_t {10}; });
    // The timestamp is the clock's value as decimal text.
    EXPECT_EQ(client.signer().makeTimestamp(), "10");

    base::Text method;
    ParameterList params;
    // method is passed by reference, and an empty one is rewritten to GET.
    client.signer().request("http://h/p", RequestMode::Api, method, params);
    EXPECT_EQ(method, "GET");
    EXPECT_NE(onlyCall().url.find("&oauth_timestamp=10&"), std::string::npos);
}

TEST_F(SignerTest, MissingCredentialsAlertAndSendNothing)
{
    OAuthSigner& signer = client.signer();
    struct Case {
        const char* name;
        bool consumer;
        bool token;
        RequestMode mode;
        ParameterList params;
        const char* alert;
    };
    // The access-token step takes its verifier as the only entry: an empty entry or a second one
    // is refused.
    const Case cases[] = {
        {"no consumer", false, false, RequestMode::RequestToken, {}, "您未创建Oauth"},
        {"no token for an API call", true, false, RequestMode::Api, {}, "您未设定token"},
        {"no token for the access token", true, false, RequestMode::AccessToken, {"123"}, "您未设定token"},
        {"empty verifier", true, true, RequestMode::AccessToken, {""}, "verifier参数错误"},
        {"two verifier entries", true, true, RequestMode::AccessToken, {"1", "2"}, "verifier参数错误"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // clear drops both pairs, so each row starts from no credentials.
        signer.clear();
        if (c.consumer)
            signer.setConsumer("k", "s");
        if (c.token)
            signer.setToken("t", "ts");
        alerts.clear();
        base::Text method;
        ParameterList params = c.params;
        EXPECT_TRUE(signer.request("http://h/p", c.mode, method, params).empty());
        // Each row raises exactly one alert and returns an empty reply.
        EXPECT_EQ(alerts, std::vector<base::Text> {gbk(c.alert)});
    }
    EXPECT_TRUE(transport.calls.empty());

    signer.clear();
    base::Text method;
    ParameterList params;
    // baseString without credentials returns the text error instead of a base string.
    EXPECT_EQ(signer.baseString("http://h/p", "N", "T", RequestMode::Api, method, params), "error");
}

TEST_F(SignerTest, FileEntriesNeverReachTheSignatureNorTheQuery)
{
    authorise();
    ParameterList params {"status=hi", "pic=%2Ftmp%2Fa.jpg"};
    base::Text method = "POST";
    // params is rewritten in place: the pic entry is removed before signing and sending.
    client.signer().request("http://h/p", RequestMode::Api, method, params);
    EXPECT_EQ(params, (ParameterList {"status=hi"}));
    EXPECT_EQ(onlyCall().url, "http://h/p?status=hi");
}

TEST(ParameterListTest, AddParamEncodesOnceAndDropsFileEntriesUnlessForced)
{
    setFileParamNames("pic,file,image");
    struct Case {
        base::Text entry;
        bool encodeWhole;
        bool force;
        ParameterList expected;
    };
    // Rows: the value alone is encoded unless encodeWhole, which encodes the = too; an empty entry
    // is dropped even when forced; a file entry is dropped unless forced; an = inside the value is
    // encoded.
    const Case cases[] = {
        {"status=a b", false, false, {"status=a%20b"}},
        {"status=a b", true, false, {"status%3Da%20b"}},
        {"count=", false, false, {"count="}},
        {"", false, true, {}},
        {"pic=/x y.jpg", false, false, {}},
        {"pic=/x y.jpg", false, true, {"pic=%2Fx%20y.jpg"}},
        {"q=a=b", false, false, {"q=a%3Db"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        ParameterList params;
        addParam(params, c.entry, c.encodeWhole, c.force);
        EXPECT_EQ(params, c.expected);
    }
}

TEST(ParameterListTest, FileParamNamesSplitAtCommasWithEmptyPiecesBetweenThemOnly)
{
    struct Case {
        base::Text names;
        base::Text name;
        bool file;
    };
    // An empty name matches only through an empty piece between two commas: pic,,image has one, a
    // trailing comma as in pic, does not, and an empty list matches nothing; a prefix such as pi
    // never matches.
    const Case cases[] = {
        {"pic,file,image", "pic", true},
        {"pic,file,image", "image", true},
        {"pic,file,image", "pi", false},
        {"pic,file,image", "", false},
        {"pic,,image", "", true},
        {"pic,", "", false},
        {"", "pic", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.names + " / " + c.name);
        setFileParamNames(c.names);
        EXPECT_EQ(isFileParam(c.name), c.file);
    }
    // The list is library-wide, so the default is put back for later tests.
    setFileParamNames("pic,file,image");
}

TEST(ParameterListTest, SpacesAreDeletedWholeCharacterWise)
{
    EXPECT_EQ(withoutSpaces(" a b "), "ab");
    // The GBK full-width space between the characters goes too.
    EXPECT_EQ(withoutSpaces(gbk("中　文")), gbk("中文"));
    // "啊、" is B0 A1 A1 A2: the A1 A1 inside is no full-width space.
    EXPECT_EQ(withoutSpaces(gbk("啊、")), gbk("啊、"));

    // queryString rewrites the entries in place without spaces, skips the empty one and joins the
    // rest with &.
    ParameterList params {"a=1 2", "", "b=3"};
    EXPECT_EQ(queryString(params), "a=12&b=3");
    EXPECT_EQ(params[0], "a=12");
}

} // namespace
} // namespace microblog::testing
