/*
 * Checks the two ways out of the docked bar. A right click on its tray icon opens a corner panel
 * whose cancel button leaves the program running. The bar's exit button opens a confirm panel, and
 * confirming destroys every window, removes the tray tip and quits with code 0.
 */
#include "BoxFixture.h"

using namespace boxtest;

namespace {

class Exit : public BoxTest {
protected:
    void SetUp() override { startDocked(); }
};

TEST_F(Exit, TrayRightClickOffersTheCornerPanelAndCancelKeepsRunning)
{
    screen.clickTray(shell.window("MainBar")->handle(), ui::WM_RBUTTONUP);
    ASSERT_TRUE(shell.isVisible("TrayExitPanel"));
    screen.click(controlCentre("TrayExitPanel", "按钮2"));
    EXPECT_FALSE(shell.isVisible("TrayExitPanel"));
    EXPECT_TRUE(shell.isLoaded("MainBar"));
    EXPECT_FALSE(screen.quitCode());
}

TEST_F(Exit, TheBarsExitButtonConfirmsAndExitDestroysEveryWindow)
{
    screen.moveMouse(controlCentre("MainBar", "按钮1"));
    ASSERT_TRUE(shell.isVisible("MusicPanel"));
    screen.click(controlCentre("MainBar", "按钮11"));
    EXPECT_TRUE(shell.isVisible("ExitPanel"));
    EXPECT_FALSE(shell.isVisible("MusicPanel"));
    // The handle is taken before exit so that the destroyed window and its tray tip can still be
    // checked afterwards.
    const ui::Window bar = shell.window("MainBar")->handle();
    screen.click(controlCentre("ExitPanel", "按钮1"));
    screen.settle();
    for (const char* name : { "MainBar", "MusicPanel", "CounterPanel", "ExitPanel", "NoticeBubble", "TrayExitPanel" })
        EXPECT_FALSE(shell.isLoaded(name)) << name;
    EXPECT_FALSE(ui::isWindow(bar));
    EXPECT_FALSE(screen.trayTip(bar));
    EXPECT_EQ(screen.quitCode(), 0);
}

} // namespace
