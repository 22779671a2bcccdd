// The client library against the stand-in service, which checks every request the way the real
// service does: a request shape our signer accepts but the standard does not fails here.
#include "base/GbkLiteral.h"
#include "base/ServiceSettings.h"
#include "http/HttpClient.h"
#include "microblog/LibraryState.h"
#include "microblog/MicroblogClient.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/StandinServer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace {

namespace fs = std::filesystem;
using microblog::MicroblogClient;
using testing::HasSubstr;
using testing::Not;
using testsupport::StandinServer;

// The suite's server is started with --auto-approve and this value; the tests expect completion
// with it to succeed and with 13579 to be refused.
constexpr const char* kVerifier = "246810";

std::string someJpeg()
{
    // JPEG start and end markers around 3000 filler bytes, 3006 bytes in all.
    std::string bytes = "\xff\xd8\xff\xe0";
    for (int i = 0; i < 3000; ++i) // several send blocks, every byte value
        bytes += static_cast<char>(i % 256);
    return bytes + "\xff\xd9";
}

std::string text(const http::HttpReply& reply)
{
    // Replies arrive in GBK; converting them lets the expectations be written as UTF-8 literals.
    return base::gbkToUtf8Lossy(reply.text);
}

class MicroblogService : public testing::Test {
protected:
    // One server serves the whole suite, so its state, such as pictures kept by uploads, carries
    // over from test to test.
    static void SetUpTestSuite() { server = std::make_unique<StandinServer>(std::vector<std::string> {"--auto-approve", kVerifier}); }
    static void TearDownTestSuite() { server.reset(); }

    // A server that failed to start stops each test here, with its standard error as the message.
    void SetUp() override { ASSERT_TRUE(server->running()) << server->errorLog(); }

    // The default is the built-in secret; TheServiceRefusesWhatItShould passes a different one so
    // that the signatures do not match.
    void createClient(const std::string& secret = base::builtInServiceSetting("app_secret"))
    {
        ASSERT_TRUE(client.create(base::builtInServiceSetting("app_key"), secret));
    }

    void signIn()
    {
        createClient();
        ASSERT_TRUE(client.restoreSession(StandinServer::kAccessToken, StandinServer::kAccessSecret));
    }

    std::vector<std::string> keptPictures() const
    {
        std::vector<std::string> pictures;
        // directory_iterator throws when the pictures folder does not exist yet, so call this only
        // after an upload.
        for (const auto& entry : fs::directory_iterator(fs::path(server->stateDir()) / "microblog" / "pictures"))
            pictures.push_back(testsupport::readWholeFile(entry.path().string()));
        return pictures;
    }

    static inline std::unique_ptr<StandinServer> server;
    http::HttpClient transport;
    // transport is declared before client, so it is already constructed when client is built from
    // it; server is set in SetUpTestSuite before any fixture exists.
    MicroblogClient client {transport, server->baseUrl()};
};

TEST_F(MicroblogService, SignedGetWithoutParametersIsAccepted)
{
    signIn();
    auto reply = client.accountVerifyCredentials();
    EXPECT_THAT(text(reply), HasSubstr("<screen_name>云朵测试</screen_name>"));
    EXPECT_THAT(text(reply), Not(HasSubstr("error_code")));
}

TEST_F(MicroblogService, PostedTextArrivesExactlyWithReservedAndChineseCharacters)
{
    signIn();
    for (const char* status : {"中文 和 spaces", "a&b+c=d", "100% ~ 全角　空格"}) {
        auto reply = client.statusesUpdate(base::utf8ToGbkLossy(status));
        std::string escaped = status;
        // The reply is XML, so & comes back as &amp;; replacing only the first one is enough,
        // since no status here has more than one.
        if (auto amp = escaped.find('&'); amp != std::string::npos)
            escaped.replace(amp, 1, "&amp;");
        EXPECT_THAT(text(reply), HasSubstr("<text>" + escaped + "</text>")) << status;
    }
}

TEST_F(MicroblogService, UploadSignsItsTextAndKeepsThePictureBytes)
{
    signIn();
    // Spaces and Chinese characters in both the folder name and the file name; the path is handed
    // to the client in GBK.
    fs::path folder = fs::path(server->stateDir()) / "上传 文件";
    fs::create_directories(folder);
    fs::path picture = folder / "桌面 截图.jpg";
    std::ofstream(picture, std::ios::binary) << someJpeg();

    base::Text status = "桌面 截图 & 分享+1"_gbk;
    auto reply = client.statusesUpload(status, base::utf8ToGbkLossy(picture.string()));
    EXPECT_THAT(text(reply), HasSubstr("<text>桌面 截图 &amp; 分享+1</text>"));
    EXPECT_THAT(keptPictures(), testing::Contains(someJpeg()));

    // A status made only of spaces is expected to come back as the text 分享图片.
    base::Text blank = "  "_gbk;
    EXPECT_THAT(text(client.statusesUpload(blank, base::utf8ToGbkLossy(picture.string()))), HasSubstr("<text>分享图片</text>"));
}

// One row: an operation name for client.call, its arguments, and a substring its reply must
// contain.
struct FamilyCase {
    const char* operation;
    microblog::Arguments arguments;
    const char* expected;
};

TEST_F(MicroblogService, OneOperationOfEachFamilyIsAnswered)
{
    signIn();
    const FamilyCase cases[] = {
        {"statusesFriendsTimeline", {{"count", 1}, {"feature", 1}}, "<statuses>"},
        {"statusesUnread", {{"withNewStatus", 1}}, "<new_status>"},
        {"statusesShow", {{"id", "3000001"_gbk}}, "<id>3000001</id>"},
        {"statusesRepost", {{"id", "3000001"_gbk}}, "<status>转发微博</status>"},
        {"usersShow", {{"user_id", "1000002"_gbk}, {"screen_name", "好友"_gbk}}, "<user_id>1000002</user_id>"},
        {"friendshipsCreate", {{"screen_name", "好友小云"_gbk}}, "<screen_name>好友小云</screen_name>"},
        {"blocksDestroy", {{"user_id", "7"_gbk}}, "<request>/blocks/destroy.xml</request>"},
        {"accountUpdatePrivacy", {{"comment", 2}}, "<comment>1</comment>"},
        {"trendsDestroy", {{"trend_id", "9"_gbk}}, "<trend_id>9</trend_id>"},
        {"tagsCreate", {{"tags", "音乐,电影"_gbk}}, "<tags>音乐,电影</tags>"},
        {"favoritesDestroy", {{"id", "42"_gbk}}, "<request>/favorites/destroy/42.xml</request>"},
        {"pagedListing", {{"count", 5}}, "<request>/direct_messages.xml</request>"},
        {"directMessagesNew", {{"id", "1000002"_gbk}, {"text", "你好 & 再见"_gbk}}, "<text>你好 &amp; 再见</text>"},
        {"search", {{"q", "云 朵"_gbk}}, "\"q\": \"云 朵\""},
        {"shortUrlShareStatuses", {{"url_short", "http://t.cn/abc?x=1&y=2"_gbk}}, "<url_short>http://t.cn/abc?x=1&amp;y=2</url_short>"},
        {"badgesList", {{"count", 3}}, "<count>3</count>"},
        {"emotions", {{"type", "face"_gbk}}, "<phrase>[哈哈]</phrase>"},
        {"helpTest", {}, "\"ok\""},
    };
    // Each reply must contain its expected substring and no error_code; the operation name labels
    // any failure.
    for (auto [operation, arguments, expected] : cases) {
        auto reply = client.call(operation, arguments);
        EXPECT_THAT(text(reply), HasSubstr(expected)) << operation;
        EXPECT_THAT(text(reply), Not(HasSubstr("error_code"))) << operation;
    }
}

TEST_F(MicroblogService, AnswersInJsonWhenAsked)
{
    signIn();
    // Format 1 is expected to switch replies to JSON, which is checked by the quoted "followers":
    // key.
    client.setFormat(1);
    EXPECT_THAT(text(client.statusesUnread()), HasSubstr("\"followers\":"));
}

TEST_F(MicroblogService, OutOfBandAuthorisationGivesAWorkingAccessPair)
{
    createClient();
    base::Text address = client.requestAuthorisation(1);
    EXPECT_THAT(address, testing::StartsWith(server->baseUrl() + "oauth/authorize?oauth_token="));
    EXPECT_THAT(address, testing::EndsWith("&oauth_callback=oob"));
    // The verifier is given with surrounding and inner spaces and must still be accepted as
    // 246810.
    ASSERT_TRUE(client.completeAuthorisation(std::string(" 246 810 ")));
    base::Text token, secret;
    client.tokenPair(token, secret);
    // The exchange must issue a fresh pair rather than the one handed out at start, and that pair
    // must sign requests for account 1000001.
    EXPECT_NE(token, StandinServer::kAccessToken);
    EXPECT_THAT(text(client.accountVerifyCredentials()), HasSubstr("<id>1000001</id>"));
}

TEST_F(MicroblogService, ARenewedRequestTokenIsSignedAsTheServiceExpects)
{
    createClient();
    base::Text first = client.requestAuthorisation(1);
    // A second request with the extra argument 1 must give a new, non-empty address, and the later
    // completion must still accept the verifier.
    base::Text renewed = client.requestAuthorisation(1, 1);
    EXPECT_FALSE(renewed.empty()) << base::gbkToUtf8Lossy(microblog::lastError());
    EXPECT_NE(renewed, first);
    EXPECT_TRUE(client.completeAuthorisation(kVerifier));
}

TEST_F(MicroblogService, TheServiceRefusesWhatItShould)
{
    // The service's refusal of the credential check is no session.
    createClient("not-the-secret");
    // With the wrong secret the credential check is refused and the client stays in kCreated
    // instead of becoming signed in.
    EXPECT_FALSE(client.restoreSession(StandinServer::kAccessToken, StandinServer::kAccessSecret));
    EXPECT_EQ(microblog::lastError(), "服务应答无效"_gbk);
    EXPECT_EQ(client.state(), MicroblogClient::kCreated);

    // The client is reset before it is created again with the right secret.
    client.reset();
    createClient();
    ASSERT_FALSE(client.requestAuthorisation(1).empty());
    EXPECT_FALSE(client.completeAuthorisation("13579"));
    EXPECT_EQ(microblog::lastError(), "参数错误"_gbk);
}

} // namespace
