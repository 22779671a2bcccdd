// The microblog command-line tool end to end against the stand-in service.
#include "tests/support/ProgramRun.h"
#include "tests/support/StandinServer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

namespace {

using testing::HasSubstr;
using testsupport::ProgramOutcome;
using testsupport::StandinServer;

// Differs from the service test's verifier, so a refusal test can use any other digits.
constexpr const char* kVerifier = "97531";

class MicroblogTool : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // --verbose logs every request, so a test can tell that none was made.
        server = std::make_unique<StandinServer>(std::vector<std::string> {"--auto-approve", kVerifier, "--verbose"});
    }
    static void TearDownTestSuite() { server.reset(); }

    void SetUp() override { ASSERT_TRUE(server->running()) << server->errorLog(); }

    // Arguments are taken by value so --api-base can be put in front of them; runSignedIn's token
    // options end up after it and before the command.
    static ProgramOutcome run(std::vector<std::string> arguments, const std::string& input = {},
        const std::vector<std::string>& environment = {})
    {
        arguments.insert(arguments.begin(), {"--api-base", server->baseUrl()});
        return testsupport::runProgram(MICROBLOG_TOOL, arguments, input, environment);
    }

    static ProgramOutcome runSignedIn(std::vector<std::string> arguments)
    {
        arguments.insert(arguments.begin(), {"--token", StandinServer::kAccessToken, "--token-secret", StandinServer::kAccessSecret});
        return run(arguments);
    }

    // Counts the request lines in the server's standard error, which --verbose writes; each
    // matching line adds 1 as the bool converts.
    static std::size_t requestsSeen()
    {
        std::istringstream log(server->errorLog());
        std::size_t count = 0;
        for (std::string line; std::getline(log, line);)
            count += line.find("\"GET ") != std::string::npos || line.find("\"POST ") != std::string::npos;
        return count;
    }

    static inline std::unique_ptr<StandinServer> server;
};

TEST_F(MicroblogTool, AuthoriseReadsTheVerifierAndPrintsAWorkingPair)
{
    // The verifier ends in \r\n so that a trailing carriage return must be dropped; standard
    // output is expected to hold the address, the token and the secret, one per line.
    auto outcome = run({"authorise", "--no-browser"}, std::string(kVerifier) + "\r\n");
    ASSERT_EQ(outcome.exitStatus, 0) << outcome.err;
    std::istringstream lines(outcome.out);
    std::string address, token, secret;
    std::getline(lines, address);
    std::getline(lines, token);
    std::getline(lines, secret);
    EXPECT_THAT(address, testing::StartsWith(server->baseUrl() + "oauth/authorize?oauth_token="));
    ASSERT_FALSE(token.empty());
    ASSERT_FALSE(secret.empty());

    // A separate run with the printed pair shows that the pair works on its own.
    auto verified = run({"--token", token, "--token-secret", secret, "verify"});
    EXPECT_EQ(verified.exitStatus, 0) << verified.err;
    EXPECT_THAT(verified.out, HasSubstr("<screen_name>云朵测试</screen_name>"));
}

TEST_F(MicroblogTool, AWrongVerifierIsARefusal)
{
    auto outcome = run({"authorise", "--no-browser"}, "000\n");
    EXPECT_EQ(outcome.exitStatus, 1);
    EXPECT_THAT(outcome.err, HasSubstr("参数错误"));
}

TEST_F(MicroblogTool, SettingsFallBackToTheEnvironment)
{
    // runProgram is called directly, without run, so no --api-base is passed and the base, token
    // and secret can only come from the environment.
    auto outcome = testsupport::runProgram(MICROBLOG_TOOL, {"--format", "json", "verify"}, {},
        {"NIMDESK_API_BASE=" + server->baseUrl(), std::string("NIMDESK_TOKEN=") + StandinServer::kAccessToken,
            std::string("NIMDESK_TOKEN_SECRET=") + StandinServer::kAccessSecret});
    EXPECT_EQ(outcome.exitStatus, 0) << outcome.err;
    EXPECT_THAT(outcome.out, HasSubstr("\"screen_name\": \"云朵测试\""));
}

TEST_F(MicroblogTool, WithoutATokenPairOperationsAreRefused)
{
    // run adds only --api-base, so the tool has no token pair and must refuse with exit status 1.
    auto outcome = run({"verify"});
    EXPECT_EQ(outcome.exitStatus, 1);
    EXPECT_THAT(outcome.err, HasSubstr("您未授权"));
}

TEST_F(MicroblogTool, UploadPostsThePicture)
{
    std::filesystem::path picture = std::filesystem::path(server->stateDir()) / "工具 图片.jpg";
    // Not a real picture, only the JPEG start and end markers around some text.
    std::ofstream(picture, std::ios::binary) << "\xff\xd8\xff\xe0 not much of a picture \xff\xd9";
    auto outcome = runSignedIn({"upload", "工具 上传 & 分享", picture.string()});
    EXPECT_EQ(outcome.exitStatus, 0) << outcome.err;
    EXPECT_THAT(outcome.out, HasSubstr("<text>工具 上传 &amp; 分享</text>"));
    // Only --api-base names the service: the request target is still the path under it.
    EXPECT_THAT(server->errorLog(), HasSubstr("\"POST /statuses/upload.xml?"));
    // A request written with the full URL as its target would show up in the log as "POST http.
    EXPECT_THAT(server->errorLog(), testing::Not(HasSubstr("\"POST http")));
}

TEST_F(MicroblogTool, CommandsReachTheirOperations)
{
    struct Case {
        std::vector<std::string> arguments;
        const char* expected;
    };
    const Case cases[] = {
        {{"unread", "--with-new-status"}, "<new_status>"},
        {{"timeline", "--count", "1"}, "<statuses>"},
        {{"update", "命令行 a+b"}, "<text>命令行 a+b</text>"},
        {{"call", "statusesFriendsTimeline", "since_id=3000001", "count=2"}, "<statuses>"},
        {{"call", "usersShow", "screen_name=好友小云"}, "<screen_name>好友小云</screen_name>"},
    };
    for (const auto& [arguments, expected] : cases) {
        auto outcome = runSignedIn(arguments);
        EXPECT_EQ(outcome.exitStatus, 0) << arguments[0] << ": " << outcome.err;
        EXPECT_THAT(outcome.out, HasSubstr(expected)) << arguments[0];
    }
}

TEST_F(MicroblogTool, WrongArgumentsAreReportedWithoutARequest)
{
    struct Case {
        std::vector<std::string> arguments;
        const char* expected;
    };
    const Case cases[] = {
        {{"timeline", "--count", "many"}, "--count needs a whole number"},
        {{"timeline", "--count"}, "--count needs a value"},
        {{"update"}, "needs a value"},
        {{"update", "\xF0\x9F\x98\x80"}, "not UTF-8 text that GBK can hold"},
        {{"update", "\xC3"}, "not UTF-8 text that GBK can hold"},
        {{"upload", "only text"}, "needs a value"},
        {{"verify", "extra"}, "unexpected argument"},
        {{"--format", "yaml", "verify"}, "--format takes xml or json"},
        {{"--token"}, "--token needs a value"},
        {{"frobnicate"}, "unknown command"},
        {{}, "no command given"},
        {{"call", "statusesFriendsTimeline", "count=many"}, "count"},
        {{"call", "statusesFriendsTimeline", "cuont=1"}, "since_id"},
        {{"call", "statusesFriendsTimelines"}, "statusesFriendsTimeline"},
        {{"call", "statusesUpdate", "status"}, "name=value"},
    };
    // Taken before the loop; if the count is unchanged after every case, none of these argument
    // errors reached the server.
    std::size_t before = requestsSeen();
    for (const auto& [arguments, expected] : cases) {
        // A made-up token pair gets the tool past the missing-token refusal, so each error comes
        // from the arguments.
        std::vector<std::string> signedIn = {"--token", "t", "--token-secret", "s"};
        signedIn.insert(signedIn.end(), arguments.begin(), arguments.end());
        auto outcome = run(signedIn);
        EXPECT_EQ(outcome.exitStatus, 1) << expected;
        EXPECT_THAT(outcome.err, HasSubstr(expected));
    }
    EXPECT_EQ(requestsSeen(), before);
}

TEST_F(MicroblogTool, TheStatusPageOpensInTheDefaultBrowser)
{
    // The desktop's handler table names a script that writes down the address it was given.
    const std::filesystem::path home = std::filesystem::path(server->stateDir()) / "desktop";
    std::filesystem::create_directories(home / "data" / "applications");
    std::filesystem::create_directories(home / "config");
    const std::filesystem::path opened = home / "opened.txt";
    // The script writes to a .part file and renames it, so the test never reads a half-written
    // address.
    std::ofstream(home / "browser") << "#!/bin/sh\nprintf '%s' \"$1\" > " << opened.string() << ".part && mv "
                                    << opened.string() << ".part " << opened.string() << "\n";
    // owner_all includes the execute bit, so the desktop entry can run the script.
    std::filesystem::permissions(home / "browser", std::filesystem::perms::owner_all);
    std::ofstream(home / "data" / "applications" / "browser.desktop")
        << "[Desktop Entry]\nType=Application\nName=B\nExec=" << (home / "browser").string() << " %u\nMimeType=x-scheme-handler/http;\n";
    std::ofstream(home / "config" / "mimeapps.list") << "[Default Applications]\nx-scheme-handler/http=browser.desktop\n";
    auto outcome = testsupport::runProgram(MICROBLOG_TOOL,
        {"--api-base", server->baseUrl(), "--token", StandinServer::kAccessToken, "--token-secret", StandinServer::kAccessSecret,
            "call", "openStatusPage", "userId=1000001", "statusId=3000001"},
        {}, {"XDG_DATA_HOME=" + (home / "data").string(), "XDG_DATA_DIRS=" + (home / "none").string(),
            "XDG_CONFIG_HOME=" + (home / "config").string(), "XDG_CONFIG_DIRS=" + (home / "none").string()});
    EXPECT_EQ(outcome.exitStatus, 0) << outcome.err;
    // The browser can still be running after the tool exits, so this polls for the file up to 100
    // times at 50 ms, 5 s in all.
    for (int i = 0; i < 100 && !std::filesystem::exists(opened); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(testsupport::readWholeFile(opened.string()), server->baseUrl() + "1000001/statuses/3000001?source=5293046852");
}

TEST_F(MicroblogTool, AnEmptyReplyFromTheNetworkIsStatusTwo)
{
    // Port 9 (discard) is closed on loopback: the connection is refused and nothing comes back.
    auto outcome = testsupport::runProgram(MICROBLOG_TOOL,
        {"--api-base", "http://127.0.0.1:9/", "--token", "t", "--token-secret", "s", "verify"});
    // Status 2 is kept apart from the 1 given to refusals and argument errors.
    EXPECT_EQ(outcome.exitStatus, 2) << outcome.err;
}

TEST_F(MicroblogTool, HelpDocumentsEveryCommandAndTheExitStatuses)
{
    auto outcome = testsupport::runProgram(MICROBLOG_TOOL, {"--help"});
    EXPECT_EQ(outcome.exitStatus, 0);
    // The help text must name the commands, the environment settings, the exit statuses and the
    // not-authorised message.
    for (const char* word : {"authorise [--no-browser]", "call OPERATION", "NIMDESK_TOKEN_SECRET", "Exit status", "您未授权"})
        EXPECT_THAT(outcome.out, HasSubstr(word));
}

} // namespace
