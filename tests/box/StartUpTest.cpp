#include "BoxFixture.h"

#include "box/windows/WindowTemplate.h"
#include "platform/ui/Messages.h"

#include <array>
#include <map>
#include <memory>
#include <string>

using namespace boxtest;

namespace {

// The windows loaded at start-up, in the order they are loaded.
constexpr std::array kStartOrder { "MainBar", "CounterPanel", "AvatarWindow", "MusicPanel", "ShoppingPanel",
    "VideoPanel", "LifePanel", "AccountStrip", "AccountCard", "ExitPanel", "NoticeBubble", "SettingsStrip",
    "GamesPanel", "TrayExitPanel" };

class StartUp : public BoxTest { };

TEST_F(StartUp, LoadsTheStartWindowsInOrderAndNothingElse)
{
    ASSERT_TRUE(shell.start());
    // Handles are never reused and grow with each window created, so they tell the order.
    std::uint32_t previous = 0;
    for (const char* name : kStartOrder) {
        const box::BoxWindow* window = shell.window(name);
        ASSERT_NE(window, nullptr) << name;
        EXPECT_GT(window->handle().value, previous) << name;
        previous = window->handle().value;
    }
    for (const char* name : { "PlayerWindow", "BrowseWindow", "MicroblogWindow", "GameWindow", "ScreenshotDialog" })
        EXPECT_FALSE(shell.isLoaded(name)) << name;
    EXPECT_EQ(updateChecks, 1);
}

TEST_F(StartUp, ShowsOnlyTheBarAndItsCounters)
{
    ASSERT_TRUE(shell.start());
    screen.settle();
    for (const char* name : kStartOrder) {
        const bool shown = std::string_view(name) == "MainBar" || std::string_view(name) == "CounterPanel";
        EXPECT_EQ(shell.isVisible(name), shown) << name;
    }
    EXPECT_EQ(shell.state().screenWidth, 1280);
    EXPECT_EQ(shell.state().screenHeight, 768);
}

TEST_F(StartUp, PlacesTheBarAtTheLeftEdgeAndTheWindowsBesideIt)
{
    ASSERT_TRUE(shell.start());
    const int templateTop = box::findWindowTemplate("MainBar")->top;
    const ui::Rect bar = rectOf("MainBar");
    EXPECT_EQ(bar, ui::Rect::fromSize(0, templateTop + 15, 62, 627));
    struct Place {
        const char* window;
        ui::Point topLeft;
    };
    const Place places[] = {
        { "MusicPanel", { 62, bar.top + 40 } }, { "VideoPanel", { 62, bar.top + 95 } },
        { "ShoppingPanel", { 62, bar.top + 150 } }, { "LifePanel", { 62, bar.top + 205 } },
        { "GamesPanel", { 62, bar.top + 255 } }, { "ExitPanel", { 62, bar.top + 10 } },
        { "SettingsStrip", { 62, bar.bottom - 65 } }, { "AccountStrip", { 62, bar.top + 20 } },
        { "AccountCard", { 62, bar.top + 20 } }, { "CounterPanel", { 2, bar.top + 473 } },
        { "AvatarWindow", { 7, bar.top + 28 } }, { "TrayExitPanel", { 1280 - 350, 768 - 50 - 65 } },
    };
    for (const Place& place : places) {
        const ui::Rect r = rectOf(place.window);
        EXPECT_EQ((ui::Point { r.left, r.top }), place.topLeft) << place.window;
    }
}

TEST_F(StartUp, VisitsTheStatisticsPageAndGreetsWithTheQuote)
{
    ASSERT_TRUE(shell.start());
    ASSERT_EQ(screen.navigations().size(), 1u);
    EXPECT_EQ(screen.navigations()[0].address, "http://127.0.0.1:1/tongji.html");
    EXPECT_EQ(screen.navigations()[0].view, shell.window("MainBar")->control("互联网浏览器1"));
    EXPECT_EQ(screen.trayTip(shell.window("MainBar")->handle()), "Nimbo盒子，让生活更精彩"_gbk);
    screen.advance(1000);
    EXPECT_TRUE(shell.isVisible("NoticeBubble"));
    EXPECT_EQ(shell.window("NoticeBubble")->controlText("编辑框1"), "          你好"_gbk);
    EXPECT_EQ(shell.window("CounterPanel")->controlText("数量3"), "0");
}

// Pictures that are missing or do not decode leave their controls bare; the box still starts,
// docks and exits.
class BadPictures : public BoxTest {
protected:
    BadPictures()
        : BoxTest([](std::string_view name) {
            return name.ends_with("back.png") ? base::toByteSet("\x89PNG broken") : base::ByteSet {};
        })
    {
    }
};

TEST_F(BadPictures, TheBoxStartsRunsAndExits)
{
    ASSERT_TRUE(shell.start());
    screen.moveMouse({ 700, 400 });
    screen.advance(3200);
    EXPECT_EQ(rectOf("MainBar").left, -60);
    shell.ExitBox();
    screen.settle();
    EXPECT_FALSE(shell.isLoaded("MainBar"));
    EXPECT_EQ(screen.quitCode(), 0);
}

// The start-up only looks at its pictures; each is decoded when its window is first shown. A panel's
// background, the biggest picture, goes while the panel is hidden; its tiles are kept.
class CountedPictures : public BoxTest {
protected:
    using Fetches = std::map<std::string, int, std::less<>>;
    explicit CountedPictures(std::shared_ptr<Fetches> fetches = std::make_shared<Fetches>())
        : BoxTest([fetches](std::string_view name) {
            ++(*fetches)[std::string(name)];
            return opaquePicture(name);
        })
        , m_fetches(std::move(fetches))
    {
    }
    int fetches(std::string_view name) const
    {
        const auto found = m_fetches->find(name);
        return found == m_fetches->end() ? 0 : found->second;
    }

private:
    std::shared_ptr<Fetches> m_fetches;
};

TEST_F(CountedPictures, APictureIsDecodedWhenItsWindowIsFirstShown)
{
    startDocked();
    EXPECT_EQ(fetches("mainbar_back.png"), 2) << "looked at, then decoded for the shown bar";
    for (const char* hidden : { "musicpanel_back.png", "musicpanel_shortcut1_normal.png", "exitpanel_back.png" })
        EXPECT_EQ(fetches(hidden), 1) << hidden << " is only looked at while its window is hidden";
    screen.moveMouse(controlCentre("MainBar", "按钮1"));
    ASSERT_TRUE(shell.isVisible("MusicPanel"));
    EXPECT_EQ(fetches("musicpanel_back.png"), 2);
    EXPECT_EQ(fetches("musicpanel_shortcut1_normal.png"), 2);
    screen.moveMouse({ 200, 484 });
    screen.advance(100);
    ASSERT_FALSE(shell.isVisible("MusicPanel"));
    screen.moveMouse(controlCentre("MainBar", "按钮1"));
    ASSERT_TRUE(shell.isVisible("MusicPanel"));
    EXPECT_EQ(fetches("musicpanel_back.png"), 3) << "decoded again for the next showing";
    EXPECT_EQ(fetches("musicpanel_shortcut1_normal.png"), 2) << "decoded once, kept for the next time";
    EXPECT_EQ(fetches("exitpanel_back.png"), 1);
}

} // namespace
