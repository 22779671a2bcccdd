// The web-view placeholder, the tooltip, the animated picture and the tray icon.
#include "UiFixture.h"

#include "base/GbkLiteral.h"
#include "platform/gfx/Image.h"
#include "platform/ui/Shell.h"

namespace {

// A parent that cancels new windows and remembers every notice from its web view.
std::vector<ui::WebViewNotify> g_notices;

// Copies every WM_NOTIFY notice into g_notices and sets cancel only for new-window notices; all
// other messages go through the recorder.
ui::LResult browserParent(ui::Window window, ui::Message message, ui::WParam wParam, ui::LParam lParam)
{
    if (message == ui::WM_NOTIFY) {
        auto* notice = reinterpret_cast<ui::WebViewNotify*>(lParam);
        g_notices.push_back(*notice);
        notice->cancel = notice->header.code == ui::WVN_NEWWINDOW;
        return 0;
    }
    return recordingProcedure(window, message, wParam, lParam);
}

} // namespace

using ControlsTest = UiTest;

TEST_F(ControlsTest, WebViewNavigatesThroughThePresenterAndReportsEventsToItsParent)
{
    // g_notices is global, so it is cleared before anything can notify.
    g_notices.clear();
    ASSERT_TRUE(ui::registerClass({ "Browser", &browserParent }));
    const ui::Window top = ui::createWindow(0, "Browser", "", ui::WS_POPUP | ui::WS_VISIBLE, 0, 0, 380, 250);
    const ui::Window view = child(top, "WebView", 5, 5, 370, 230, 3);
    // The view takes a GBK base::Text, while the presenter's record is compared with a plain
    // literal, so the address is converted on its way to the presenter.
    const base::Text address = "http://127.0.0.1/页"_gbk;
    ui::sendMessage(view, ui::WVM_NAVIGATE, 0, reinterpret_cast<ui::LParam>(&address));
    ui::sendMessage(view, ui::WVM_GOBACK);
    ASSERT_EQ(screen.navigations().size(), 2u);
    EXPECT_EQ(screen.navigations()[0].address, "http://127.0.0.1/页");
    EXPECT_EQ(screen.navigations()[1].address, "<back>");

    // The parent cancels only new-window notices, so only this fire returns true.
    EXPECT_TRUE(screen.fireWebViewEvent(view, ui::WVN_NEWWINDOW, "http://x/"));
    EXPECT_FALSE(screen.fireWebViewEvent(view, ui::WVN_STATUSTEXT, "载入中"));
    EXPECT_FALSE(screen.fireWebViewEvent(view, ui::WVN_PAGELOADED, "http://y/"));
    ASSERT_EQ(g_notices.size(), 3u);
    // The notice header carries the control id, 3, given when the view was created.
    EXPECT_EQ(g_notices[0].header.id, 3);
    EXPECT_EQ(g_notices[0].address, "http://x/");
    EXPECT_EQ(g_notices[1].text, "载入中"_gbk);
    base::Text current;
    ui::sendMessage(view, ui::WVM_GETADDRESS, 0, reinterpret_cast<ui::LParam>(&current));
    // The address of the page-loaded event becomes the view's current address.
    EXPECT_EQ(current, "http://y/");
}

TEST_F(ControlsTest, TooltipShowsAfterTheMouseRestsOnAToolAndHidesWhenItLeaves)
{
    const ui::Window top = topLevel(0, 0, 300, 200);
    const ui::Window first = child(top, "Button", 10, 10, 50, 20);
    const ui::Window second = child(top, "Button", 100, 10, 50, 20);
    // A tooltip created topmost with zero size; the one ToolInfo is reused for both tools, and
    // each TTM_ADDTOOLA call is given a pointer to it.
    const ui::Window tip = ui::createWindow(ui::WS_EX_TOPMOST, ui::kTooltipClass, "", 0, 0, 0, 0, 0);
    ui::ToolInfo tool { ui::TTF_SUBCLASS, first, 0, ui::getClientRect(first), "first" };
    ui::sendMessage(tip, ui::TTM_ADDTOOLA, 0, reinterpret_cast<ui::LParam>(&tool));
    tool.window = second;
    tool.text = "second";
    ui::sendMessage(tip, ui::TTM_ADDTOOLA, 0, reinterpret_cast<ui::LParam>(&tool));

    screen.moveMouse({ 20, 15 });
    // The tip is still hidden after 400 ms of rest but shows by 600 ms, so its delay lies between
    // the two.
    screen.advance(400);
    EXPECT_FALSE(ui::isWindowVisible(tip));
    screen.advance(200);
    EXPECT_TRUE(ui::isWindowVisible(tip));
    EXPECT_EQ(ui::getWindowText(tip), "first");
    // The tip is placed at or below the bottom edge of the tool.
    EXPECT_GE(ui::getWindowRect(tip).top, ui::getWindowRect(first).bottom);
    EXPECT_EQ(ui::getActiveWindow(), top); // a tip never takes the keyboard

    tool.text = "second, renamed";
    ui::sendMessage(tip, ui::TTM_UPDATETIPTEXTA, 0, reinterpret_cast<ui::LParam>(&tool));
    screen.moveMouse({ 110, 15 });
    // Moving onto another tool hides the tip at once; after a fresh rest it shows that tool's
    // updated text.
    EXPECT_FALSE(ui::isWindowVisible(tip));
    screen.advance(600);
    EXPECT_EQ(ui::getWindowText(tip), "second, renamed");
    screen.moveMouse({ 250, 150 });
    EXPECT_FALSE(ui::isWindowVisible(tip));
}

TEST_F(ControlsTest, TrayIconClicksArriveAsTheOwnersCallbackMessage)
{
    const ui::Window top = topLevel();
    // WM_USER + 9 is the owner's callback message; the tray click arrives as that message with the
    // mouse message in lParam.
    EXPECT_TRUE(ui::setTrayIcon(top, ui::WM_USER + 9, {}, "tip"));
    EXPECT_EQ(screen.trayTip(top), base::Text("tip"));
    screen.clickTray(top, ui::WM_RBUTTONUP);
    ASSERT_EQ(received(ui::WM_USER + 9).size(), 1u);
    EXPECT_EQ(received(ui::WM_USER + 9)[0].lParam, static_cast<ui::LParam>(ui::WM_RBUTTONUP));
    ui::destroyWindow(top);
    // Destroying the owner also takes its tray icon away.
    EXPECT_FALSE(screen.trayTip(top).has_value());
}

TEST_F(ControlsTest, PictureAdvancesItsFramesOnTheClockAndCanBeHeld)
{
    const platform::gfx::Image animation = platform::gfx::Image::load(std::string(NIMDESK_SOURCE_DIR) + "/assets/loading.gif");
    // More than two frames, so the loop below checks at least two steps.
    ASSERT_GT(animation.frameCount(), 2);
    const ui::Window top = topLevel(0, 0, 200, 200);
    const ui::Window picture = child(top, ui::kPictureClass.data(), 0, 0, 200, 200);
    ui::sendMessage(picture, ui::PCM_SETIMAGE, 0, reinterpret_cast<ui::LParam>(&animation));
    screen.settle();
    const int presentsBefore = screen.presentCount(top);
    EXPECT_EQ(ui::sendMessage(picture, ui::PCM_GETFRAME), 0);

    int elapsed = 0;
    for (int frame = 1; frame < animation.frameCount(); ++frame) {
        // Each step advances by the delay of the previous frame, raised to at least 20 ms, and
        // expects exactly the next frame.
        const int delay = std::max(animation.frameDelayMs(frame - 1), 20);
        screen.advance(static_cast<std::uint64_t>(delay));
        elapsed += delay;
        EXPECT_EQ(ui::sendMessage(picture, ui::PCM_GETFRAME), frame) << "after " << elapsed << " ms";
    }
    EXPECT_GT(screen.presentCount(top), presentsBefore);

    // An argument of 0 holds the animation, and the frame stays the same across 5000 ms.
    ui::sendMessage(picture, ui::PCM_SETANIMATE, 0);
    const ui::LResult held = ui::sendMessage(picture, ui::PCM_GETFRAME);
    screen.advance(5000);
    EXPECT_EQ(ui::sendMessage(picture, ui::PCM_GETFRAME), held);

    // Hidden, it stops (after at most the tick that finds it hidden) and repaints nothing.
    ui::sendMessage(picture, ui::PCM_SETANIMATE, 1);
    ui::showWindow(picture, ui::SW_HIDE);
    // Within 1000 ms a tick finds the picture hidden; after that, neither its frame nor the
    // presents of the top-level change.
    screen.advance(1000);
    const ui::LResult hidden = ui::sendMessage(picture, ui::PCM_GETFRAME);
    const int presentsHidden = screen.presentCount(top);
    screen.advance(5000);
    EXPECT_EQ(ui::sendMessage(picture, ui::PCM_GETFRAME), hidden);
    EXPECT_EQ(screen.presentCount(top), presentsHidden);
    ui::showWindow(picture, ui::SW_SHOW);
    screen.advance(1000);
    EXPECT_NE(ui::sendMessage(picture, ui::PCM_GETFRAME), hidden) << "shown again, it plays again";
    ui::destroyWindow(picture);
    screen.advance(5000); // its frame timer went with it
}

TEST_F(ControlsTest, BrowserOpensGoToThePresenter)
{
    // The address is recorded by the presenter, where the test reads it back.
    EXPECT_TRUE(ui::openInBrowser("http://127.0.0.1/station"));
    ASSERT_EQ(screen.browserOpens().size(), 1u);
    EXPECT_EQ(screen.browserOpens()[0], "http://127.0.0.1/station");
}
