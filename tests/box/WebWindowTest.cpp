/*
 * Exercises the web windows the bar opens for its groups. PrepareWebWindow hides the group's
 * panel, may slide the bar aside and loads a fresh window; OpenInWebWindow then sizes, skins,
 * titles and navigates it. The tests drive a docked shell through the fixture's screen, firing web
 * view events directly for page loads, status text and new-window requests, and settling after
 * closes so fades can finish. Each open follows a prepare for its group, except for the microblog
 * window, which is loaded directly.
 */
#include "BoxFixture.h"

#include "box/windows/WebWindow.h"
#include "skin/SkinState.h"

#include <vector>

using namespace boxtest;
using box::WebGroup;

namespace {

class WebWindows : public BoxTest {
protected:
    void SetUp() override { startDocked(); }
    // Looks up a child control of a loaded window by its control name.
    ui::Window part(std::string_view window, std::string_view control) const
    {
        return shell.window(window)->control(control);
    }
    ui::Size sizeOf(ui::Window window) const
    {
        const ui::Rect r = ui::getWindowRect(window);
        return { r.width(), r.height() };
    }
};

TEST_F(WebWindows, PreparingHidesThePanelSlidesTheBarAndLoadsAFreshWindow)
{
    shell.show("VideoPanel");
    // Video slides the bar so its left edge sits at -61. Preparing again for Music destroys the
    // window the first call made, and ShoppingLinks gets no window at all.
    box::WebWindow* first = box::PrepareWebWindow(shell, WebGroup::Video);
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(shell.isVisible("VideoPanel"));
    EXPECT_EQ(rectOf("MainBar").left, -61);
    const ui::Window firstHandle = first->handle();
    box::WebWindow* second = box::PrepareWebWindow(shell, WebGroup::Music);
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(ui::isWindow(firstHandle));
    EXPECT_EQ(shell.window("PlayerWindow"), second);
    EXPECT_EQ(box::PrepareWebWindow(shell, WebGroup::ShoppingLinks), nullptr);
}

TEST_F(WebWindows, MusicAndPinnedLeaveTheBarDocked)
{
    box::PrepareWebWindow(shell, WebGroup::Music);
    EXPECT_EQ(rectOf("MainBar").left, 0);
    shell.state().pinned = 1;
    box::PrepareWebWindow(shell, WebGroup::Games);
    EXPECT_EQ(rectOf("MainBar").left, 0);
}

TEST_F(WebWindows, OpensCentredBehindTheLoadingPictureUntilThePageHasLoaded)
{
    box::PrepareWebWindow(shell, WebGroup::LifeAndShopping);
    ASSERT_TRUE(box::OpenInWebWindow(shell, "BrowseWindow", 800, 600, "http://127.0.0.1:1/life", "生活"_gbk, false));
    // Left 240 and top 84 are the centred position for an 800 by 600 window. The view and the
    // loading picture are each 10 narrower and 20 shorter than the window, and the picture covers
    // the page until the page loads.
    EXPECT_EQ(rectOf("BrowseWindow"), ui::Rect::fromSize(240, 84, 800, 600));
    EXPECT_EQ(ui::getWindowText(shell.window("BrowseWindow")->handle()), "生活"_gbk);
    const ui::Window view = part("BrowseWindow", "互联网浏览器1");
    EXPECT_EQ(sizeOf(view), (ui::Size { 790, 580 }));
    EXPECT_EQ(sizeOf(part("BrowseWindow", "图片框1")), (ui::Size { 790, 580 }));
    EXPECT_FALSE(ui::isWindowVisible(view));
    EXPECT_TRUE(ui::isWindowVisible(part("BrowseWindow", "图片框1")));
    EXPECT_EQ(screen.navigations().back().address, "http://127.0.0.1:1/life");
    EXPECT_EQ(ui::getWindowRect(part("BrowseWindow", "按钮1")).top, 84 + 3);
    // The page-loaded event swaps the two: the view shows and the loading picture hides.
    screen.fireWebViewEvent(view, ui::WVN_PAGELOADED, "http://127.0.0.1:1/life");
    EXPECT_TRUE(ui::isWindowVisible(view));
    EXPECT_FALSE(ui::isWindowVisible(part("BrowseWindow", "图片框1")));
    // The first move makes the view 35 shorter than the window.
    shell.window("BrowseWindow")->moveTo({ 100, 50 });
    EXPECT_EQ(sizeOf(view), (ui::Size { 790, 565 }));
}

TEST_F(WebWindows, ThePlayersTitleGoesOnTheBar)
{
    box::PrepareWebWindow(shell, WebGroup::Music);
    box::OpenInWebWindow(shell, "PlayerWindow", 400, 300, "http://127.0.0.1:1/radio", "电台一"_gbk, false);
    // The player's title is written into the bar's edit box. Its view is already 35 shorter than
    // the 300-high window without any move: 300 - 35 = 265.
    EXPECT_EQ(shell.window("MainBar")->controlText("编辑框2"), "电台一"_gbk);
    EXPECT_EQ(sizeOf(part("PlayerWindow", "互联网浏览器1")), (ui::Size { 390, 265 }));
}

TEST_F(WebWindows, NewWindowRequestsFollowEachWindowsRule)
{
    box::PrepareWebWindow(shell, WebGroup::LifeAndShopping);
    box::OpenInWebWindow(shell, "BrowseWindow", 800, 600, "http://127.0.0.1:1/", "b"_gbk, false);
    const ui::Window browse = part("BrowseWindow", "互联网浏览器1");
    // In the browse window a new-window request is refused until a status text has supplied an
    // address. After that it is accepted, and the address goes to the external browser.
    EXPECT_FALSE(screen.fireWebViewEvent(browse, ui::WVN_NEWWINDOW, ""));
    screen.fireWebViewEvent(browse, ui::WVN_STATUSTEXT, "http://127.0.0.1:1/deal");
    EXPECT_TRUE(screen.fireWebViewEvent(browse, ui::WVN_NEWWINDOW, ""));
    ASSERT_EQ(screen.browserOpens().size(), 1u);
    EXPECT_EQ(screen.browserOpens()[0], "http://127.0.0.1:1/deal");

    box::PrepareWebWindow(shell, WebGroup::Games);
    box::OpenInWebWindow(shell, "GameWindow", 800, 600, "http://127.0.0.1:1/game", "g"_gbk, false);
    const ui::Window game = part("GameWindow", "互联网浏览器1");
    // The game window handles a new-window request by navigating its own view to the last status
    // text.
    screen.fireWebViewEvent(game, ui::WVN_STATUSTEXT, "http://127.0.0.1:1/level2");
    EXPECT_TRUE(screen.fireWebViewEvent(game, ui::WVN_NEWWINDOW, ""));
    EXPECT_EQ(screen.navigations().back().address, "http://127.0.0.1:1/level2");

    box::PrepareWebWindow(shell, WebGroup::Video);
    box::OpenInWebWindow(shell, "PlayerWindow", 800, 600, "http://127.0.0.1:1/v", "优酷视频"_gbk, false);
    // The video player accepts a new-window request even when no status text has been given.
    EXPECT_TRUE(screen.fireWebViewEvent(part("PlayerWindow", "互联网浏览器1"), ui::WVN_NEWWINDOW, ""));
}

TEST_F(WebWindows, EachWindowWearsTheSkinWithItsOwnCaptionButtons)
{
    struct Case {
        WebGroup group;
        std::string_view window;
        std::vector<int> buttonXs; // from the close button leftwards; the maximise pair shares one place
    };
    constexpr int W = 800;
    // Caption buttons step 27 to the left from the close button at W - 45. The browse and game
    // windows have six entries with the maximise pair sharing one place, the player has four, and
    // the microblog window has only close.
    const Case cases[] = {
        { WebGroup::Music, "PlayerWindow", { W - 45, W - 72, W - 99, W - 126 } },
        { WebGroup::LifeAndShopping, "BrowseWindow", { W - 45, W - 72, W - 72, W - 99, W - 126, W - 153 } },
        { WebGroup::Games, "GameWindow", { W - 45, W - 72, W - 72, W - 99, W - 126, W - 153 } },
        { WebGroup::None, "MicroblogWindow", { W - 45 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        // The microblog window belongs to no group, so it is loaded directly instead of being
        // prepared.
        if (c.group == WebGroup::None)
            shell.load(c.window);
        else
            box::PrepareWebWindow(shell, c.group);
        ASSERT_TRUE(box::OpenInWebWindow(shell, c.window, W, 600, "http://127.0.0.1:1/", "t"_gbk, false));
        const skin::WindowRecord* record = skin::FindRecord(shell.window(c.window)->handle());
        ASSERT_NE(record, nullptr);
        std::vector<int> xs;
        for (const skin::Element& element : record->elements)
            if (element.kind == skin::kCaptionButton)
                xs.push_back(element.x);
        EXPECT_EQ(xs, c.buttonXs);
        EXPECT_EQ(skin::skinState().skinBrush, 0xFF000000u); // the black skin colour fills the background
        EXPECT_EQ(ui::getWindowStyle(shell.window(c.window)->handle()) & ui::WS_CAPTION, 0u);
    }
}

TEST_F(WebWindows, TheSkinsCloseButtonFadesAndDestroysTheWindow)
{
    box::PrepareWebWindow(shell, WebGroup::Games);
    box::OpenInWebWindow(shell, "GameWindow", 800, 600, "http://127.0.0.1:1/game", "g"_gbk, false);
    const ui::Rect frame = rectOf("GameWindow");
    // W - 45 + 20 lands inside the close button the skin placed at W - 45, 10 below the top edge.
    screen.click({ frame.left + 800 - 45 + 20, frame.top + 10 });
    screen.settle();
    EXPECT_FALSE(shell.isLoaded("GameWindow"));
    EXPECT_TRUE(shell.isVisible("MainBar"));
}

TEST_F(WebWindows, TheHelpButtonSharesTheLastEntryInTheMicroblogWindow)
{
    box::PrepareWebWindow(shell, WebGroup::LifeAndShopping);
    box::OpenInWebWindow(shell, "BrowseWindow", 800, 600, "http://127.0.0.1:1/life", "b"_gbk, false);
    const ui::Rect frame = rectOf("BrowseWindow");
    // W - 153 + 10 hits the leftmost of the browse window's six entries. It opens the microblog
    // window on a share address at width 600.
    screen.click({ frame.left + 800 - 153 + 10, frame.top + 10 });
    ASSERT_TRUE(shell.isVisible("MicroblogWindow"));
    EXPECT_NE(screen.navigations().back().address.find("/share/share.php?appkey="), std::string::npos);
    EXPECT_EQ(rectOf("MicroblogWindow").width(), 600);
}

TEST_F(WebWindows, ClosingFadesAndDestroysOnlyThatWindow)
{
    box::PrepareWebWindow(shell, WebGroup::Games);
    box::OpenInWebWindow(shell, "GameWindow", 800, 600, "http://127.0.0.1:1/game", "g"_gbk, false);
    ui::sendMessage(shell.window("GameWindow")->handle(), ui::WM_CLOSE);
    screen.settle();
    EXPECT_FALSE(shell.isLoaded("GameWindow"));
    EXPECT_TRUE(shell.isVisible("MainBar"));
    EXPECT_FALSE(screen.quitCode());
}

} // namespace

namespace {

TEST_F(WebWindows, AStationShortcutPlaysInThePlayerAndTheBarShowsIt)
{
    // Hovering the bar's first button opens the music panel, and the panel's first button plays
    // station 1. The 800 width comes from that station's table entry.
    screen.moveMouse(controlCentre("MainBar", "按钮1"));
    ASSERT_TRUE(shell.isVisible("MusicPanel"));
    screen.click(controlCentre("MusicPanel", "按钮1"));
    ASSERT_TRUE(shell.isVisible("PlayerWindow"));
    EXPECT_FALSE(shell.isVisible("MusicPanel"));
    EXPECT_EQ(shell.state().player.currentStation(), 1);
    EXPECT_EQ(shell.window("MainBar")->controlText("编辑框2"), "酷狗音乐"_gbk);
    EXPECT_EQ(rectOf("PlayerWindow").width(), 800);
    // Closing the station's window gives the play button its stopped look; play starts it again.
    ui::sendMessage(shell.window("PlayerWindow")->handle(), ui::WM_CLOSE);
    EXPECT_FALSE(shell.isLoaded("PlayerWindow"));
    // After the player window has closed, 按钮8 plays the kept station again and 按钮10 steps on to
    // station 2.
    screen.click(controlCentre("MainBar", "按钮8"));
    EXPECT_TRUE(shell.isVisible("PlayerWindow"));
    screen.click(controlCentre("MainBar", "按钮10"));
    EXPECT_EQ(shell.state().player.currentStation(), 2);
}

} // namespace
