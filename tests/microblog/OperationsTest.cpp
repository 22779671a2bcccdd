// How each operation's arguments become entries, which checks refuse a call, and the operations that
// leave the signed pattern.
#include "ClientFixture.h"

#include "microblog/Catalogue.h"

namespace microblog::testing {
namespace {

// Every test here starts with a created client holding the user pair and an emptied call record,
// so onlyCall sees just the test's own request.
class OperationsTest : public ClientFixture {
protected:
    void SetUp() override
    {
        // The base set-up must run first: the pinned clock, nonce and hooks have to be in place
        // before authorise sends its credential check.
        ClientFixture::SetUp();
        authorise();
    }

    // The address of the only call after the API base, with the signed query of a call without entries cut off.
    std::string sentAddress() const
    {
        std::string url = onlyCall().url;
        // The API base is cut by its length alone, so the address is taken to start with it.
        url = url.substr(std::string(kApiBase).size());
        // Only a query that opens with the consumer key is cut, which is how a call without
        // entries carries its OAuth fields; any other query is compared whole, e.g.
        // statuses/friends_timeline.xml?oauth_consumer_key=appkey&… gives
        // statuses/friends_timeline.xml.
        const std::size_t signedQuery = url.find("?oauth_consumer_key=");
        return signedQuery == std::string::npos ? url : url.substr(0, signedQuery);
    }
};

struct SentCase {
    const char* operation;
    Arguments arguments;
    std::string address; // after the API base; the signed query of an entry-less call left out
    const char* method = "GET";
};

// Each row runs one call through the generic dispatcher and pins the exact address and method;
// arguments out of range are dropped silently here rather than refused, so count 201 on the public
// timeline vanishes while 200 is sent.
TEST_F(OperationsTest, ArgumentsBecomeEntriesByTheirRules)
{
    // The status statusesRepost is expected to add when the call gives none, written as its
    // encoded bytes; the same operation drops isComment 4 but keeps 3.
    const std::string repost = "status=%E8%BD%AC%E5%8F%91%E5%BE%AE%E5%8D%9A";
    // Across the rows: entries follow each operation's own order, not the order given (since_id,
    // max_id, count, page, base_app, feature); user_id beats screen_name; count 1 is dropped by
    // statusesFriends and tagsSuggestions; accountUpdatePrivacy sends comment 2 as 1 and geo 1 as
    // 0; accountUpdateProfile sends only one of name, a valid gender or city, in that preference;
    // range 3 goes out as 2; the ids of show and destroy operations go into the path; and a
    // missing required entry, as for friendshipsDestroy, still goes out empty.
    const std::vector<SentCase> cases = {
        {"statusesFriendsTimeline", {}, "statuses/friends_timeline.xml"},
        {"statusesFriendsTimeline", {{"feature", 5}, {"count", 0}, {"page", 0}}, "statuses/friends_timeline.xml"},
        {"statusesFriendsTimeline", {{"feature", 4}, {"baseApp", 1}, {"page", 4}, {"count", 3}, {"max_id", "2"}, {"since_id", "1"}},
            "statuses/friends_timeline.xml?since_id=1&max_id=2&count=3&page=4&base_app=1&feature=4"},
        {"statusesFriendsTimeline", {{"baseApp", 2}, {"feature", 0}}, "statuses/friends_timeline.xml"},
        {"statusesPublicTimeline", {{"count", 200}}, "statuses/public_timeline.xml?count=200"},
        {"statusesPublicTimeline", {{"count", 201}}, "statuses/public_timeline.xml"},
        {"statusesFriends", {{"screen_name", "bob"}, {"count", 1}}, "statuses/friends.xml?screen_name=bob"},
        {"statusesFriends", {{"user_id", "7"}, {"screen_name", "bob"}, {"count", 2}}, "statuses/friends.xml?user_id=7&count=2"},
        {"usersShow", {{"user_id", "7"}, {"screen_name", "bob"}}, "users/show.xml?user_id=7"},
        {"friendshipsDestroy", {}, "friendships/destroy.xml?screen_name=", "POST"},
        {"friendshipsShow", {{"source_id", "1"}, {"source_screen_name", "s"}, {"target_screen_name", "t"}},
            "friendships/show.xml?target_screen_name=t&source_id=1"},
        {"friendshipsShow", {{"source_screen_name", "s"}, {"target_id", "2"}}, "friendships/show.xml?target_id=2&source_screen_name=s"},
        {"statusesRepost", {{"id", "5"}, {"isComment", 4}}, "statuses/repost.xml?id=5&" + repost, "POST"},
        {"statusesRepost", {{"id", "5"}, {"status", "x"}, {"isComment", 3}}, "statuses/repost.xml?id=5&status=x&is_comment=3", "POST"},
        {"statusesUnread", {{"withNewStatus", 1}, {"since_id", "5"}}, "statuses/unread.xml?since_id=5&with_new_status=1"},
        {"statusesResetCount", {{"type", 4}}, "statuses/reset_count.xml?type=4"},
        {"accountUpdatePrivacy", {{"comment", 2}, {"geo", 1}}, "account/update_privacy.xml?comment=1&geo=0", "POST"},
        {"accountUpdatePrivacy", {{"comment", 3}}, "account/update_privacy.xml", "POST"},
        {"accountUpdateProfile", {{"name", "n"}, {"city", "c"}}, "account/update_profile.xml?name=n", "POST"},
        {"accountUpdateProfile", {{"gender", "m"}, {"city", "c"}}, "account/update_profile.xml?gender=m", "POST"},
        {"accountUpdateProfile", {{"gender", "x"}, {"city", "c"}}, "account/update_profile.xml?city=c", "POST"},
        {"accountUpdateProfile", {{"gender", "x"}}, "account/update_profile.xml", "POST"},
        {"usersSuggestions", {}, "users/suggestions.xml?with_reason=0"},
        {"searchSuggestionsAtUsers", {{"q", "a"}, {"count", 5}, {"type", 1}, {"range", 3}},
            "search/suggestions/at_users.xml?q=a&type=1&count=5&range=2"},
        {"usersSearch", {{"q", "a"}, {"gender", "x"}, {"sort", 3}, {"sintro", 1}}, "users/search.xml?q=a&sintro=1"},
        {"usersSearch", {{"q", "a"}, {"gender", "f"}, {"sort", 2}}, "users/search.xml?q=a&gender=f&sort=2"},
        {"tagsSuggestions", {{"count", 1}}, "tags/suggestions.xml"},
        {"tagsSuggestions", {{"count", 10}}, "tags/suggestions.xml?count=10"},
        {"trendsHourly", {{"baseApp", "1"}}, "trends/hourly.xml?base_app=1"},
        {"trendsDestroy", {{"trend_id", "3"}}, "trends/destroy.xml?trend_id=3", "DELETE"},
        {"statusesShow", {{"id", "123"}}, "statuses/show/123.xml"},
        {"statusesCommentDestroy", {{"id", "8"}}, "statuses/destroy/comment_destroy/8.xml", "POST"},
        {"directMessagesDestroy", {{"id", "9"}}, "direct_messages/destroy/9.xml?id=9", "POST"},
        {"directMessagesNew", {{"id", "1"}, {"text", "hi"}, {"screen_name", "s"}}, "direct_messages/new.xml?id=1&text=hi&screen_name=s", "POST"},
        {"statusesUpdate", {{"status", std::string(240, 'a')}}, "statuses/update.xml?status=" + std::string(240, 'a'), "POST"},
        {"statusesUpdate", {{"status", "s"}, {"lat", "1.5"}, {"long", "2"}}, "statuses/update.xml?status=s&lat=1.5&long=2", "POST"},
        {"statusesComments", {{"id", ""}}, "statuses/comments.xml?id="},
        {"search", {{"q", "x"}, {"rpp", 3}}, "search.json?q=x&rpp=3"},
        {"pagedListing", {{"count", 2}, {"max_id", "m"}}, "direct_messages.xml?max_id=m&count=2"},
        {"badges", {{"uid", "u"}, {"page", 2}}, "badges.xml?uid=u&page=2"},
    };
    for (const SentCase& c : cases) {
        SCOPED_TRACE(std::string(c.operation) + " -> " + c.address);
        // Cleared per row, since onlyCall expects exactly one recorded call.
        transport.calls.clear();
        client.call(c.operation, Arguments(c.arguments));
        EXPECT_EQ(sentAddress(), c.address);
        EXPECT_EQ(onlyCall().method, c.method);
    }
}

struct RefusedCase {
    const char* operation;
    Arguments arguments;
    const char* error;
};

TEST_F(OperationsTest, ChecksRefuseWithTheirMessageAndSendNothing)
{
    // The length limit counts bytes: both status rows are 241 bytes, one of them a two-byte GBK
    // character plus 239 letters, while 240 letters pass in the test above. lat and long are
    // refused alone, type 0 and 5 are refused where 1 and 4 pass, and statusesFriends and
    // followersIds need a user_id or a screen_name.
    const std::vector<RefusedCase> cases = {
        {"statusesUpdate", {{"status", std::string(241, 'a')}}, "status长度超过140字(中文)"},
        {"statusesUpdate", {{"status", gbk("中") + std::string(239, 'a')}}, "status长度超过140字(中文)"},
        {"statusesUpdate", {{"annotations", std::string(513, 'a')}}, "元数据长度超过512个字符"},
        {"statusesUpdate", {{"status", "s"}, {"lat", "1"}}, "经度数据错误"},
        {"statusesUpdate", {{"status", "s"}, {"long", "1"}}, "纬度数据错误"},
        {"statusesResetCount", {{"type", 0}}, "错误的type范围"},
        {"statusesResetCount", {{"type", 5}}, "错误的type范围"},
        {"statusesFriends", {{"count", 5}}, "user_id、screen_name这两个参数二者至少要提供一个"},
        {"followersIds", {}, "user_id、screen_name这两个参数二者至少要提供一个"},
        {"usersShow", {}, "参数为空"},
        {"friendshipsCreate", {}, "参数为空"},
        {"friendshipsShow", {{"source_id", "1"}}, "参数为空"},
        {"statusesUploadUrlText", {{"status", "s"}}, "参数为空"},
        {"statusesReply", {{"comment", std::string(241, 'c')}}, "长度超过140字(中文)"},
        {"accountUpdateProfile", {}, "update_profile参数必选其一"},
        {"accountUpdateProfile", {{"name", std::string(21, 'n')}}, "昵称长度不超过20个字符"},
        {"accountUpdateProfile", {{"description", std::string(141, 'd')}}, "个人描述长度不超过70个汉字"},
        {"directMessagesNew", {{"text", std::string(600, 't')}}, "长度超过299字(中文)"},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.operation);
        // Cleared first so each row's message must come from its own refusal and not be left over
        // from the row before.
        setLastError({});
        EXPECT_TRUE(client.call(c.operation, Arguments(c.arguments)).empty());
        EXPECT_EQ(lastError(), gbk(c.error));
    }
    // Checked once after every row: no refusal reached the transport.
    EXPECT_TRUE(transport.calls.empty());
}

TEST_F(OperationsTest, LongDirectMessageIsRefusedBeforeTheSessionIsLookedAt)
{
    // reset drops the session, so any call that gets past its own checks is refused for not being
    // created.
    client.reset();
    EXPECT_TRUE(client.directMessagesNew("1", std::string(600, 't')).empty());
    EXPECT_EQ(lastError(), gbk("长度超过299字(中文)"));
    // 599 characters pass the length check, so the session check now refuses; the order of the two
    // checks is what the test pins.
    EXPECT_TRUE(client.directMessagesNew("1", std::string(599, 't')).empty());
    EXPECT_EQ(lastError(), gbk("您未创建SDK"));
}

TEST_F(OperationsTest, UrlTextUploadTurnsBackslashesIntoSlashesForTheCallerToo)
{
    base::Text url = "http:\\\\x\\a b";
    // url is taken by reference and rewritten in place, so the caller's text changes too.
    client.statusesUploadUrlText("s", "", url);
    EXPECT_EQ(url, "http://x/a b");
    // The rewritten address is percent-encoded whole, slashes, colon and space included.
    EXPECT_EQ(sentAddress(), "statuses/upload_url_text.xml?status=s&url=http%3A%2F%2Fx%2Fa%20b");
    transport.calls.clear();
    // With a picture id the url is left out and pic_id is sent in its place.
    client.statusesUploadUrlText("s", "p1", url);
    EXPECT_EQ(sentAddress(), "statuses/upload_url_text.xml?status=s&pic_id=p1");
}

TEST_F(OperationsTest, ValuesInAddressesCannotChangeTheRequest)
{
    // "&" would add a parameter, "#" would cut the address, a space would make it unusable.
    client.emotions("face&type=x", "zh #1");
    // An unsigned call: source carries the app key and each value is percent-encoded, so %26 and
    // %3D keep face&type=x a single value.
    EXPECT_EQ(onlyCall().url, "http://api.test/emotions.xml?source=appkey&type=face%26type%3Dx&language=zh%20%231");
    transport.calls.clear();
    client.statusesShow("12/../x?y#z");
    // rfind at 0 is a prefix test; the id becomes one encoded path segment, so .. and ? cannot
    // step out of statuses/show.
    EXPECT_EQ(onlyCall().url.rfind("http://api.test/statuses/show/12%2F..%2Fx%3Fy%23z.xml?", 0), 0u) << onlyCall().url;
    // The browser address handed to the hook is encoded the same way.
    client.openStatusPage("u 1", "s&2");
    EXPECT_EQ(opened, std::vector<base::Text> {"http://api.test/u%201/statuses/s%262?source=appkey"});
}

TEST_F(OperationsTest, UnsignedOperationsAndTheStatusPage)
{
    client.setFormat(1);
    client.emotions("face", "cnname");
    EXPECT_EQ(onlyCall().url, "http://api.test/emotions.json?source=appkey&type=face&language=cnname");
    // An empty method and authorization mark a plain unsigned request, not a signed GET.
    EXPECT_EQ(onlyCall().method, "");
    EXPECT_EQ(onlyCall().authorization, "");

    client.openStatusPage("u1", "s1");
    EXPECT_EQ(opened, std::vector<base::Text> {"http://api.test/u1/statuses/s1?source=appkey"});

    // After reset the unsigned call is refused like the signed ones, with the message both on the
    // reply and in lastError.
    client.reset();
    transport.calls.clear();
    const http::HttpReply refused = client.emotions();
    EXPECT_TRUE(refused.empty());
    EXPECT_EQ(refused.error, gbk("您未创建SDK"));
    EXPECT_EQ(lastError(), gbk("您未创建SDK"));
    client.openStatusPage("u1", "s1");
    // Still one: the status page opens nothing without a created client.
    EXPECT_EQ(opened.size(), 1u);
    // helpTest is the exception: it is sent without a session and without the source field.
    EXPECT_FALSE(client.helpTest().empty());
    EXPECT_EQ(onlyCall().url, "http://api.test/help/test.json");
    EXPECT_EQ(onlyCall().method, "");
}

TEST_F(OperationsTest, FileNamedArgumentsOfOrdinaryOperationsAreDropped)
{
    // The signer's setter changes the library-wide list, so status becomes a file name;
    // statusesUpdate is no multipart upload, so the entry is simply dropped.
    client.signer().addFileParamName("status");
    client.statusesUpdate("hello");
    EXPECT_EQ(sentAddress(), "statuses/update.xml");
    // init brings the signer defaults back but leaves the file names as they are (see
    // SignerSettersKeepPairsWhole); TearDown restores those.
    client.signer().init();
}

} // namespace
} // namespace microblog::testing
