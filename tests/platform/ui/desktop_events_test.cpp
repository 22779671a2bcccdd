// What the desktop asks of our windows arrives as the messages a click on their own buttons sends.
#include "UiFixture.h"

using DesktopEventsTest = UiTest;

TEST_F(DesktopEventsTest, CloseRequestIsAskedOfTheWindow)
{
    const ui::Window top = topLevel();
    const ui::Window inner = child(top, "Recorder", 0, 0, 10, 10);
    // A top-level takes part in desktop requests; a child does not, so the close request aimed at
    // it below must produce no WM_CLOSE for any window.
    desktop.closeRequested(inner); // children are no desktop's business
    EXPECT_TRUE(received(ui::WM_CLOSE).empty());

    // For the top-level the request becomes exactly one WM_CLOSE, sent to that window just as its
    // own close button would send it.
    desktop.closeRequested(top);
    EXPECT_EQ(received(ui::WM_CLOSE, top).size(), 1u);
    EXPECT_FALSE(ui::isWindow(top)); // the default answer closes it
}

TEST_F(DesktopEventsTest, IconifyAndRestoreByTheDesktopAreSystemCommandsAndEchoesAreIgnored)
{
    const ui::Window top = topLevel();
    // The log is cleared so that only messages caused by the desktop calls below are counted.
    receivedLog().clear();

    desktop.iconifiedByDesktop(top, true);
    EXPECT_TRUE(ui::isIconic(top));
    EXPECT_FALSE(screen.isShown(top));
    // A second report of the same iconified state is an echo and sends no further command, which
    // is why exactly two system commands are expected below.
    desktop.iconifiedByDesktop(top, true);
    desktop.iconifiedByDesktop(top, false);
    EXPECT_FALSE(ui::isIconic(top));
    EXPECT_TRUE(screen.isShown(top));

    const auto commands = received(ui::WM_SYSCOMMAND, top);
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].wParam, ui::SC_MINIMIZE);
    EXPECT_EQ(commands[1].wParam, ui::SC_RESTORE);
}

TEST_F(DesktopEventsTest, AnotherProgramTakingTheFocusDeactivatesTheActiveWindow)
{
    const ui::Window top = topLevel();
    const ui::Window edit = child(top, "Edit", 10, 10, 80, 20);
    ui::setFocus(edit);
    ASSERT_EQ(ui::getActiveWindow(), top);
    receivedLog().clear();

    // Deactivation clears both the active window and the focus. It sends one WM_ACTIVATE with
    // WA_INACTIVE and an lParam of 0, since none of our windows is activated in its place, and one
    // WM_NCACTIVATE with wParam 0.
    desktop.applicationDeactivated();
    EXPECT_EQ(ui::getActiveWindow(), ui::Window {});
    EXPECT_EQ(ui::getFocus(), ui::Window {});
    const auto activations = received(ui::WM_ACTIVATE, top);
    ASSERT_EQ(activations.size(), 1u);
    EXPECT_EQ(activations[0].wParam, ui::WA_INACTIVE);
    EXPECT_EQ(activations[0].lParam, 0);
    ASSERT_EQ(received(ui::WM_NCACTIVATE, top).size(), 1u);
    EXPECT_EQ(received(ui::WM_NCACTIVATE, top)[0].wParam, 0u);

    desktop.applicationDeactivated(); // nothing active: nothing to say
    EXPECT_EQ(received(ui::WM_ACTIVATE, top).size(), 1u);
}
