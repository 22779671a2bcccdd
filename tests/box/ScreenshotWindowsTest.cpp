// The screenshot shortcut through the windows: the notice before a sign-in, the dialog, the post
// the stand-in keeps, and a refused post that keeps the dialog and its text.
#include "AccountBox.h"
#include "box/screenshot/ScreenshotPost.h"
#include "box/windows/ScreenshotDialog.h"

#include <filesystem>

namespace {

// post clicks 按钮1 in the dialog, waits until a notice has been shown, then lets the windows
// settle.
class ScreenshotWindows : public boxtest::AccountBox {
protected:
    std::string statuses() const { return std::string(base::asView(get("/standin/microblog/statuses"))); }
    void post()
    {
        clickButton("ScreenshotDialog", "按钮1");
        // Tests call clearNotice before post so that only the notice from this post can end the
        // wait.
        ASSERT_TRUE(waitFor([this] { return notice() != ""; }));
        screen.settle();
    }
};

TEST_F(ScreenshotWindows, NotSignedInOnlyTellsToSignInFirst)
{
    startBox();
    // Without a sign-in no dialog opens and no JPEG is written; only the padded notice appears.
    box::CaptureDesktop(*shell);
    EXPECT_FALSE(shell->isLoaded("ScreenshotDialog"));
    EXPECT_EQ(notice(), base::Text(11, ' ') + "请先用Nimbo盒子登陆新浪微博"_gbk + base::Text(8, ' '));
    EXPECT_FALSE(std::filesystem::exists(folder() + "/desk.jpg"));
}

TEST_F(ScreenshotWindows, ThePostReachesTheServiceAndARefusedOneKeepsItsText)
{
    startBox();
    signInWithStandinPair();
    // Once signed in, the capture writes desk.bmp and opens the dialog with default text,
    // including a gender word and the ?p= link.
    box::CaptureDesktop(*shell);
    ASSERT_TRUE(shell->isLoaded("ScreenshotDialog"));
    EXPECT_TRUE(std::filesystem::exists(folder() + "/desk.bmp"));
    const base::Text text = window("ScreenshotDialog").controlText("编辑框2");
    EXPECT_TRUE(text.starts_with("是女人就大胆晒出你的桌面"_gbk)) << text;
    EXPECT_NE(text.find("http://home.test?p="), base::Text::npos) << text;

    get("/standin/microblog/faults?upload=refuse");
    // The refused post must keep the dialog open with the text the user edited, leave 编辑框1's
    // caption as it was and add no status.
    window("ScreenshotDialog").setControlText("编辑框2", "晒一晒 1"_gbk);
    clearNotice();
    post();
    EXPECT_EQ(notice(), base::Text(11, ' ') + "晒桌面截图失败，请稍后再试"_gbk + base::Text(8, ' '));
    ASSERT_TRUE(shell->isLoaded("ScreenshotDialog"));
    EXPECT_EQ(window("ScreenshotDialog").controlText("编辑框2"), "晒一晒 1"_gbk);
    EXPECT_EQ(window("ScreenshotDialog").controlText("编辑框1"), box::screenshotCaption());
    EXPECT_EQ(statuses().find("晒一晒 1"), std::string::npos);

    get("/standin/microblog/faults?upload=accept");
    clearNotice();
    post();
    EXPECT_EQ(notice(), base::Text(11, ' ') + "成功晒桌面截图到新浪微博"_gbk + base::Text(8, ' '));
    EXPECT_FALSE(shell->window("ScreenshotDialog")) << "an accepted post closes the dialog";
    const std::string listed = statuses();
    EXPECT_NE(listed.find("晒一晒 1"), std::string::npos) << listed;
    const auto at = listed.rfind("\"picture\": \"");
    ASSERT_NE(at, std::string::npos) << listed;
    const auto name = listed.substr(at + 12, listed.find('"', at + 12) - at - 12);
    // The picture the server kept must equal desk.jpg, read with a limit of 1 << 24 bytes.
    EXPECT_EQ(get("/standin/microblog/pictures/" + name), *platform::files::readFile(folder() + "/desk.jpg", 1 << 24));
}

} // namespace
