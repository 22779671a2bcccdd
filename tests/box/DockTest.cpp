/*
 * Tests how the box's main bar docks at the left screen edge, driven by a simulated screen where
 * moveMouse places the pointer and advance(ms) runs simulated time. When the pointer leaves, the
 * bar slides to left -60 and CounterPanel and AvatarWindow keep their offsets from it. Other tests
 * cover hovering buttons to open panels and the pointer band that closes them, pinning, hiding,
 * and the tray click that brings the bar back. Each test starts docked, with the bar's docked
 * rectangle recorded once.
 */
#include "BoxFixture.h"

using namespace boxtest;

namespace {

class Dock : public BoxTest {
protected:
    void SetUp() override
    {
        startDocked();
        // Recorded while docked, so its top and bottom give later moves the bar's vertical span
        // even after the bar has slid off.
        bar = rectOf("MainBar");
    }
    // Reads the rectangle each time, unlike bar, so it sees the current slide position.
    int barLeft() const { return rectOf("MainBar").left; }
    void click(std::string_view control) { screen.click(controlCentre("MainBar", control)); }
    ui::Rect bar;
};

TEST_F(Dock, SlidesOffWhenTheCursorLeavesAndReturnsOnlyWithinTheBarsHeight)
{
    screen.moveMouse({ 700, 400 });
    screen.advance(100);
    EXPECT_EQ(barLeft(), -60);
    // The counters and the avatar follow the bar.
    EXPECT_EQ(rectOf("CounterPanel").left, -58);
    // Followers keep their offset from the bar: counters are 2 px right of its left edge and the
    // avatar 7 px, so -60 + 7 = -53.
    EXPECT_EQ(rectOf("AvatarWindow").left, -53);
    // x = 0 but one pixel above the bar's span: after 300 ms the bar is still off, and the same
    // holds one pixel below it.
    screen.moveMouse({ 0, bar.top - 1 });
    screen.advance(300);
    EXPECT_EQ(barLeft(), -60);
    screen.moveMouse({ 0, bar.bottom + 1 });
    screen.advance(300);
    EXPECT_EQ(barLeft(), -60);
    // x = 1, at a height the test takes to be inside the bar's span, brings the bar back to 0
    // within 100 ms, and the counters return to 0 + 2.
    screen.moveMouse({ 1, bar.top + 300 });
    screen.advance(100);
    EXPECT_EQ(barLeft(), 0);
    EXPECT_TRUE(shell.isVisible("MainBar"));
    EXPECT_EQ(rectOf("CounterPanel").left, 2);
}

TEST_F(Dock, APointerRestingOnTheBarWakesTheBoxForNothingYetAMoveIsSeenWithinAPeriod)
{
    // The pointer left by the docked start rests on the bar, so nothing changes while the 10 s
    // run.
    screen.advance(10000); // past the notice bubble and the first dock tick
    ASSERT_EQ(barLeft(), 0);
    // No timer is pending while the pointer rests on the bar, yet the move below is still noticed
    // within 100 ms.
    EXPECT_EQ(desktop.nextTimerDue(), std::nullopt);
    screen.moveMouse({ 700, 400 });
    screen.advance(100);
    EXPECT_EQ(barLeft(), -60);
}

TEST_F(Dock, TheBarIsTopmostAndItsPopupsStayOffTheTaskBar)
{
    // WS_EX_TOPMOST keeps the bar above ordinary windows.
    EXPECT_NE(ui::getWindowExStyle(shell.window("MainBar")->handle()) & ui::WS_EX_TOPMOST, 0u);
    for (const char* name : { "MainBar", "CounterPanel", "AvatarWindow", "MusicPanel", "SettingsStrip", "NoticeBubble" }) {
        SCOPED_TRACE(name);
        // Popups not yet created are loaded so that each one can be checked; WS_EX_TOOLWINDOW
        // keeps a window off the task bar.
        const box::BoxWindow* window = shell.window(name) ? shell.window(name) : shell.load(name);
        ASSERT_NE(window, nullptr);
        EXPECT_NE(ui::getWindowExStyle(window->handle()) & ui::WS_EX_TOOLWINDOW, 0u);
    }
}

TEST_F(Dock, ARaiseWithoutAMoveLeavesTheFollowersAlone)
{
    const ui::Window counters = shell.window("CounterPanel")->handle();
    // Moves the counters away from the bar so the test can see whether the bar drags them back.
    ui::setWindowPos(counters, {}, 300, 300, 0, 0, ui::SWP_NOSIZE | ui::SWP_NOZORDER | ui::SWP_NOACTIVATE);
    // A z-order change with SWP_NOMOVE must not re-place the followers, so the counters stay at
    // 300.
    ui::setWindowPos(shell.window("MainBar")->handle(), ui::ZOrder::TopMost, 0, 0, 0, 0,
        ui::SWP_NOMOVE | ui::SWP_NOSIZE | ui::SWP_NOACTIVATE);
    EXPECT_EQ(rectOf("CounterPanel").left, 300);
    // A real move of the bar re-places the counters at bar left + 2 = 2.
    ui::setWindowPos(shell.window("MainBar")->handle(), {}, 0, 61, 0, 0, ui::SWP_NOSIZE | ui::SWP_NOZORDER);
    EXPECT_EQ(rectOf("CounterPanel").left, 2);
}

TEST_F(Dock, HoverOpensThePanelAndTheWatcherClosesItAtTheBandsEdges)
{
    // Hovering a bar button opens its panel at once, and hovering another button swaps panels.
    screen.moveMouse(controlCentre("MainBar", "按钮1"));
    EXPECT_TRUE(shell.isVisible("MusicPanel"));
    screen.moveMouse(controlCentre("MainBar", "按钮3"));
    EXPECT_TRUE(shell.isVisible("VideoPanel"));
    EXPECT_FALSE(shell.isVisible("MusicPanel"));
    screen.moveMouse(controlCentre("MainBar", "按钮1"));
    // Inside the band and left of 460 the panel stays, and the bar with it.
    for (ui::Point inside : { ui::Point { 200, 93 }, ui::Point { 459, 483 }, ui::Point { 65, 700 } }) {
        screen.moveMouse(inside);
        screen.advance(200);
        EXPECT_TRUE(shell.isVisible("MusicPanel")) << inside.x << ", " << inside.y;
        EXPECT_EQ(barLeft(), 0);
    }
    // y = 484 is one row past the kept point (459, 483), so the panel closes and the bar, no
    // longer held, slides to -60.
    screen.moveMouse({ 200, 484 });
    screen.advance(100);
    EXPECT_FALSE(shell.isVisible("MusicPanel"));
    EXPECT_EQ(barLeft(), -60);
}

TEST_F(Dock, FarRightClosesEveryPopupEvenInsideTheBand)
{
    // 按钮12 opens SettingsStrip, and moving back to 按钮1 switches to MusicPanel.
    screen.moveMouse(controlCentre("MainBar", "按钮12"));
    EXPECT_TRUE(shell.isVisible("SettingsStrip"));
    screen.moveMouse(controlCentre("MainBar", "按钮1"));
    // x = 460 is the first column past the kept area, so the panel closes even at a height inside
    // the band.
    screen.moveMouse({ 460, 300 });
    screen.advance(100);
    EXPECT_FALSE(shell.isVisible("MusicPanel"));
}

TEST_F(Dock, PinnedKeepsTheBarButNotThePanels)
{
    // 按钮6 toggles the pinned flag between 0 and 1.
    click("按钮6");
    EXPECT_EQ(shell.state().pinned, 1);
    screen.moveMouse(controlCentre("MainBar", "按钮1"));
    ASSERT_TRUE(shell.isVisible("MusicPanel"));
    // Even when pinned, leaving the band closes the panel; only the bar is held.
    screen.moveMouse({ 200, 600 });
    screen.advance(500);
    EXPECT_FALSE(shell.isVisible("MusicPanel"));
    screen.moveMouse({ 900, 100 });
    screen.advance(500);
    EXPECT_EQ(barLeft(), 0);
    click("按钮6");
    EXPECT_EQ(shell.state().pinned, 0);
    // Once unpinned, the bar slides off within the usual 100 ms.
    screen.moveMouse({ 900, 100 });
    screen.advance(100);
    EXPECT_EQ(barLeft(), -60);
}

TEST_F(Dock, HideStopsTheDockUntilTheTrayBringsTheBarBack)
{
    // 按钮13 hides the bar together with its counters and avatar.
    click("按钮13");
    for (const char* name : { "MainBar", "CounterPanel", "AvatarWindow" })
        EXPECT_FALSE(shell.isVisible(name)) << name;
    // While hidden, the pointer resting at the bar's edge for a second does not bring the bar
    // back.
    screen.moveMouse({ 0, bar.top + 300 });
    screen.advance(1000);
    EXPECT_FALSE(shell.isVisible("MainBar"));
    const ui::Window owner = shell.window("MainBar")->handle();
    // A left-button release on the tray icon owned by the bar's window shows all three windows
    // again, docked at 0.
    screen.clickTray(owner, ui::WM_LBUTTONUP);
    EXPECT_TRUE(shell.isVisible("MainBar"));
    EXPECT_TRUE(shell.isVisible("CounterPanel"));
    EXPECT_TRUE(shell.isVisible("AvatarWindow"));
    EXPECT_EQ(barLeft(), 0);
    // The dock runs again, 1.5 s after the click.
    screen.moveMouse({ 700, 400 });
    // The dock stays still for 1400 ms after the tray click and slides at 1500 ms.
    screen.advance(1400);
    EXPECT_EQ(barLeft(), 0);
    screen.advance(100);
    EXPECT_EQ(barLeft(), -60);
}

TEST_F(Dock, TrayClickDocksASlidOffBarAtOnce)
{
    screen.moveMouse({ 700, 400 });
    screen.advance(100);
    ASSERT_EQ(barLeft(), -60);
    // The tray click brings a slid-off bar to 0 without any time passing.
    screen.clickTray(shell.window("MainBar")->handle(), ui::WM_LBUTTONUP);
    EXPECT_EQ(barLeft(), 0);
}

} // namespace
