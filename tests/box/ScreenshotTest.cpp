// The desktop screenshot: its files, its text and its post as the stand-in receives it.
#include "StandinSession.h"
#include "base/GbkLiteral.h"
#include "box/screenshot/DesktopCapture.h"
#include "box/screenshot/ScreenshotPost.h"
#include "platform/files/FileSystem.h"
#include "platform/gfx/Image.h"
#include "platform/present/headless/HeadlessPresenter.h"
#include "platform/ui/Desktop.h"

#include <filesystem>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The test server's own access pair, so captures and posts count as signed in.
const box::TokenPair kPair {testsupport::StandinServer::kAccessToken, testsupport::StandinServer::kAccessSecret};

// A folder named after the process id under the temporary directory, created before each test and
// removed after it.
class ScreenshotFiles : public testing::Test {
protected:
    ScreenshotFiles() { fs::create_directories(folder); }
    ~ScreenshotFiles() override { fs::remove_all(folder); }
    fs::path folder = fs::temp_directory_path() / ("box-screenshot-" + std::to_string(::getpid()));
};

TEST_F(ScreenshotFiles, CapturesTheScreenAsBitmapAndJpeg)
{
    // The headless presenter provides a 64 × 48 desktop, which the checks below find in both the
    // bitmap and the JPEG.
    platform::present::headless::HeadlessPresenter presenter({64, 48});
    platform::ui::Desktop desktop(presenter);

    auto outcome = box::captureDesktop(folder.string(), kPair);
    ASSERT_EQ(outcome.result, box::CaptureResult::Captured) << outcome.notice;
    auto bitmap = platform::gfx::Image::load((folder / "desk.bmp").string());
    // Reads at most 1 << 20 bytes (1 MiB), more than a 64 × 48 JPEG needs.
    auto jpeg = platform::files::readFile((folder / "desk.jpg").string(), 1 << 20);
    EXPECT_EQ(bitmap.width(), 64);
    ASSERT_TRUE(jpeg);
    EXPECT_EQ(platform::gfx::Image::decode(*jpeg).height(), 48);
}

TEST_F(ScreenshotFiles, NotSignedInOrUnwritableGivesANoticeAndNoDialog)
{
    platform::present::headless::HeadlessPresenter presenter({64, 48});
    platform::ui::Desktop desktop(presenter);

    // An empty secret counts as not signed in: a padded notice comes back and no bitmap is
    // written.
    auto notSignedIn = box::captureDesktop(folder.string(), {"token", ""});
    EXPECT_EQ(notSignedIn.result, box::CaptureResult::NotSignedIn);
    EXPECT_EQ(notSignedIn.notice, base::Text(11, ' ') + "请先用Nimbo盒子登陆新浪微博"_gbk + base::Text(8, ' '));
    EXPECT_FALSE(fs::exists(folder / "desk.bmp"));

    // A nested folder that does not exist makes the capture fail with a notice rather than create
    // the folder.
    auto unwritable = box::captureDesktop((folder / "missing" / "folder").string(), kPair);
    EXPECT_EQ(unwritable.result, box::CaptureResult::CaptureFailed);
    EXPECT_FALSE(unwritable.notice.empty());
}

TEST(ScreenshotText, DefaultTextNamesTheGenderWordAndANumberUpTo50)
{
    // The gender word goes into the opening phrase and the number is added to the link as ?p=7.
    auto text = box::defaultPostText("男人"_gbk, "http://home.test", 7);
    EXPECT_TRUE(text.starts_with("是男人就大胆晒出你的桌面"_gbk));
    EXPECT_TRUE(text.ends_with("我正在用Nimbo盒子晒我的电脑桌面 http://home.test?p=7"_gbk));
    // With an empty gender word the phrase simply closes up around it.
    EXPECT_TRUE(box::defaultPostText("", "http://home.test", 1).starts_with("是就大胆"_gbk));
    // Seeds include 0, 1, 50 and the largest 32-bit value, and each one must give a number from 1
    // to 50.
    for (std::uint32_t seed : {0u, 1u, 49u, 50u, 123456789u, 0xFFFFFFFFu}) {
        int n = box::drawPostNumber(seed);
        EXPECT_GE(n, 1);
        EXPECT_LE(n, 50);
    }
}

class ScreenshotPost : public boxtest::StandinSession {
protected:
    void SetUp() override
    {
        StandinSession::SetUp();
        ASSERT_TRUE(client.create("5293046852", "7b32689bc69a0b8b7598e261f989842c"));
        ASSERT_TRUE(client.restoreSession(kPair.token, kPair.secret));
        platform::present::headless::HeadlessPresenter presenter({64, 48});
        // The presenter and desktop are needed only while the capture runs, so they live in SetUp.
        platform::ui::Desktop desktop(presenter);
        // Captures into the server's state folder so each test starts with desk.jpg ready to post.
        ASSERT_EQ(box::captureDesktop(server.stateDir(), kPair).result, box::CaptureResult::Captured);
        jpegPath = server.stateDir() + "/desk.jpg";
    }

    std::string statuses() const { return std::string(base::asView(get("/standin/microblog/statuses"))); }

    std::string jpegPath;
};

TEST_F(ScreenshotPost, ThePictureAndTextReachTheService)
{
    auto outcome = box::postScreenshot(client, "晒桌面 test"_gbk, jpegPath);
    EXPECT_TRUE(outcome.accepted);
    EXPECT_EQ(outcome.notice, base::Text(11, ' ') + "成功晒桌面截图到新浪微博"_gbk + base::Text(8, ' '));

    auto listed = statuses();
    EXPECT_NE(listed.find("晒桌面 test"), std::string::npos) << listed;
    // Takes the last "picture": " entry; 12 is the length of that marker, so the name runs from
    // there to the next quote.
    auto at = listed.rfind("\"picture\": \"");
    ASSERT_NE(at, std::string::npos) << listed;
    auto name = listed.substr(at + 12, listed.find('"', at + 12) - at - 12);
    auto sent = platform::files::readFile(jpegPath, 1 << 20);
    ASSERT_TRUE(sent);
    // The server keeps the uploaded picture byte for byte, so it must equal the JPEG sent.
    EXPECT_EQ(get("/standin/microblog/pictures/" + name), *sent);
}

TEST_F(ScreenshotPost, ARefusedUploadIsReportedAsAFailure)
{
    get("/standin/microblog/faults?upload=refuse");
    auto before = statuses();
    auto outcome = box::postScreenshot(client, "晒桌面 test"_gbk, jpegPath);
    EXPECT_FALSE(outcome.accepted);
    EXPECT_EQ(outcome.notice, base::Text(11, ' ') + "晒桌面截图失败，请稍后再试"_gbk + base::Text(8, ' '));
    // A refused upload adds no status.
    EXPECT_EQ(statuses(), before);

    // reset signs the client out, so the post is refused without the upload fault mattering.
    client.reset();
    EXPECT_FALSE(box::postScreenshot(client, "晒桌面"_gbk, jpegPath).accepted) << "signed out: refused by the client";
}

TEST(ScreenshotAnswer, OnlyAStatusCountsAsPosted)
{
    struct Case {
        const char* answer;
        bool posted;
    };
    // An answer counts as posted only when it holds a status with a non-empty id, whether or not
    // an HTTP head comes first. An error hash, headers alone, an empty answer and an empty id all
    // count as failures.
    const Case cases[] = {
        {"HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\n\r\n<status><id>3000005</id><text>x</text></status>", true},
        {"<status><id>3000005</id></status>", true},
        {"HTTP/1.1 400 Bad Request\r\n\r\n<hash><error_code>400</error_code><error>40045</error></hash>", false},
        {"HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\n", false},
        {"", false},
        {"HTTP/1.1 200 OK\r\n\r\n<status><id></id></status>", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(box::isStatusAnswer(base::toByteSet(c.answer)), c.posted) << c.answer;
}

} // namespace
