// Window icons, the system face colour, group boxes and labels that report a press.
#include "platform/gfx/ImageTable.h"
#include "platform/ui/SystemColours.h"
#include "UiFixture.h"

namespace {

class IconsColoursTest : public UiTest { };

TEST_F(IconsColoursTest, WindowsKeepASmallAndABigIconAndTheDesktopShowsThem)
{
    const ui::Window window = topLevel();
    platform::gfx::Surface small(16, 16), big(32, 32);
    // The two surfaces are filled differently so the icons can be told apart. Each is moved into
    // an image added to the image table, and the id it returns serves as the icon handle.
    small.clear(0xFFFF0000);
    big.clear(0xFF0000FF);
    const auto smallIcon = platform::gfx::ImageTable::add(platform::gfx::Image::fromSurface(std::move(small)));
    const auto bigIcon = platform::gfx::ImageTable::add(platform::gfx::Image::fromSurface(std::move(big)));

    // A window starts with no icon of either size.
    EXPECT_EQ(ui::sendMessage(window, ui::WM_GETICON, ui::ICON_SMALL2), 0);
    // Setting an icon answers with the one it replaced, here none.
    EXPECT_EQ(ui::sendMessage(window, ui::WM_SETICON, ui::ICON_BIG, bigIcon), 0);
    EXPECT_EQ(ui::sendMessage(window, ui::WM_GETICON, ui::ICON_SMALL), 0);
    EXPECT_EQ(ui::sendMessage(window, ui::WM_GETICON, ui::ICON_SMALL2), bigIcon); // the big one stands in
    EXPECT_EQ(ui::sendMessage(window, ui::WM_SETICON, ui::ICON_SMALL, smallIcon), 0);
    EXPECT_EQ(ui::sendMessage(window, ui::WM_GETICON, ui::ICON_SMALL), smallIcon);
    // Passing 0 clears the small icon and returns the one removed.
    EXPECT_EQ(ui::sendMessage(window, ui::WM_SETICON, ui::ICON_SMALL, 0), smallIcon); // the previous one back
    // The desktop shows the 32-pixel big icon; the small slot, cleared just above, shows nothing.
    EXPECT_EQ(screen.topLevelIcon(window, ui::ICON_BIG).width(), 32);
    EXPECT_TRUE(screen.topLevelIcon(window, ui::ICON_SMALL).isNull());
    // The images are taken back out of the table so they do not outlive the test.
    platform::gfx::ImageTable::remove(smallIcon);
    platform::gfx::ImageTable::remove(bigIcon);
}

TEST_F(IconsColoursTest, PlainFramesAndGroupBoxesUseTheFaceColour)
{
    EXPECT_EQ(ui::getSysColor(ui::COLOR_BTNFACE), 0xF0F0F0u);
    const ui::Window frame = ui::createWindow(0, ui::kFrameClass, "", ui::WS_POPUP | ui::WS_VISIBLE, 0, 0, 200, 120);
    const ui::Window group = ui::createWindow(0, ui::kButtonClass, "Group", ui::WS_CHILD | ui::WS_VISIBLE | ui::BS_GROUPBOX,
        10, 10, 150, 80, frame);
    // Settling lets the pending paints run before the snapshot is taken.
    screen.settle();
    const platform::gfx::Surface shown = screen.snapshotWindow(group);
    // Inside the box nothing covers the frame, so the pixel equals the face colour at full alpha.
    // Row 79 is the last row of the 80-pixel box, where its line is drawn.
    EXPECT_EQ(shown.pixel(75, 40), 0xFFF0F0F0u); // the frame's face shows through
    EXPECT_NE(shown.pixel(75, 79), 0xFFF0F0F0u); // the frame's bottom line
    // The mouse goes through a group box to what lies beneath.
    EXPECT_EQ(ui::windowFromPoint({ 85, 50 }), frame);
}

TEST_F(IconsColoursTest, ANotifyingLabelReportsThePressItself)
{
    const ui::Window parent = topLevel();
    // SS_NOTIFY makes the label report presses; 7 is its control id, which reappears in the
    // notification's wParam.
    const ui::Window label = ui::createWindow(0, ui::kStaticClass, "label", ui::WS_CHILD | ui::WS_VISIBLE | ui::SS_NOTIFY,
        10, 10, 80, 20, parent, 7);
    const ui::Rect place = ui::getWindowRect(label);
    screen.moveMouse({ place.left + 5, place.top + 5 });
    // The notification comes on the press itself, and the release adds no second one.
    screen.pressMouse();
    ASSERT_EQ(received(ui::WM_COMMAND, parent).size(), 1u);
    EXPECT_EQ(received(ui::WM_COMMAND, parent)[0].wParam, ui::makeWParam(7, ui::STN_CLICKED));
    screen.releaseMouse();
    EXPECT_EQ(received(ui::WM_COMMAND, parent).size(), 1u);
}

} // namespace
