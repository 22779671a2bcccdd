// How a skinned window behaves: sizing edges, double-clicks, dragging, caption buttons, hover,
// the minimise flag and unregistering at destruction.
#include "platform/ui/Messaging.h"
#include "platform/ui/Windows.h"
#include "skin/PropertyNames.h"
#include "SmartSkinFixture.h"

namespace skintest {
namespace {

// Each case is a screen point of the 400 by 300 window at (100, 100); a point 2 pixels inside a
// side gives that edge, and (108, 108) still counts as the top-left corner, so the corner zones
// reach at least 8 pixels in.
TEST_F(SmartSkinTest, HitTestingFollowsTheEdgesOnlyWhenSizable)
{
    const Window window = frameWindow(0, 400, 300); // screen rectangle (100, 100, 500, 400)
    smartSkin.Skin(window, { .sizable = true });
    const struct {
        int x, y;
        ui::LResult code;
    } cases[] = {
        { 102, 250, ui::HTLEFT }, { 108, 108, ui::HTTOPLEFT }, { 492, 105, ui::HTTOPRIGHT },
        { 105, 395, ui::HTBOTTOMLEFT }, { 495, 395, ui::HTBOTTOMRIGHT }, { 498, 250, ui::HTRIGHT },
        { 300, 102, ui::HTTOP }, { 300, 398, ui::HTBOTTOM }, { 300, 250, ui::HTCLIENT },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ui::sendMessage(window, ui::WM_NCHITTEST, 0, ui::makeLParam(c.x, c.y)), c.code) << c.x << "," << c.y;

    // Skinned without sizable, the same left-edge point reports HTCLIENT.
    const Window fixed = frameWindow(0, 400, 300);
    smartSkin.Skin(fixed);
    EXPECT_EQ(ui::sendMessage(fixed, ui::WM_NCHITTEST, 0, ui::makeLParam(102, 250)), ui::HTCLIENT);
}

TEST_F(SmartSkinTest, DoubleClickOnTheBandsMaximisesAndRestores)
{
    const Window window = frameWindow();
    smartSkin.Skin(window, { .helpButton = true });
    // Two clicks at one point, then settle so that what the clicks set going has finished before
    // the check.
    auto doubleClick = [&](int x, int y) {
        screen.click(at(window, x, y));
        screen.click(at(window, x, y));
        screen.settle();
    };
    doubleClick(200, 150); // the client panel
    EXPECT_FALSE(ui::isZoomed(window));
    // With minimise and maximise boxes and only the help button, the caption buttons start at x
    // 355, 328, 328 and 301, so help starts at 400 - 126 = 274 and x 279 falls on it.
    doubleClick(400 - 126 + 5, 8); // the help button, which has no routine
    EXPECT_FALSE(ui::isZoomed(window));
    doubleClick(150, 40); // the banner
    EXPECT_TRUE(ui::isZoomed(window));
    EXPECT_EQ(ui::getProperty(window, skin::kMaximizeProperty), 1);
    EXPECT_EQ(ui::getWindowRect(window), ui::workArea());
    // The status band is measured from the maximised height, since the window now fills the work
    // area.
    doubleClick(150, ui::getWindowRect(window).height() - 10); // the status band
    EXPECT_FALSE(ui::isZoomed(window));
    EXPECT_EQ(ui::getWindowRect(window), ui::Rect::fromSize(100, 100, 400, 300));
}

TEST_F(SmartSkinTest, PressingTheBannerDragsANormalWindowOnly)
{
    const Window window = frameWindow();
    smartSkin.Skin(window);
    // The banner point (150, 40) is (250, 140) on screen; moving to (300, 200) drags by (50, 60),
    // which puts the top-left corner at (150, 160).
    screen.moveMouse(at(window, 150, 40));
    screen.pressMouse();
    screen.moveMouse({ 250 + 50, 140 + 60 });
    screen.releaseMouse();
    EXPECT_EQ(ui::getWindowRect(window).left, 150);
    EXPECT_EQ(ui::getWindowRect(window).top, 160);

    // Once maximised, the same press and drag must leave the rectangle untouched.
    ui::sendMessage(window, ui::WM_SYSCOMMAND, ui::SC_MAXIMIZE, 0);
    const ui::Rect maximised = ui::getWindowRect(window);
    screen.moveMouse(at(window, 150, 40));
    screen.pressMouse();
    screen.moveMouse(at(window, 250, 140));
    screen.releaseMouse();
    EXPECT_EQ(ui::getWindowRect(window), maximised);
}

TEST_F(SmartSkinTest, ACaptionButtonClicksOnlyWhenReleasedOnIt)
{
    const Window window = frameWindow(ui::WS_MINIMIZEBOX);
    smartSkin.Skin(window);
    // With only the minimise box, close starts at x 355 and minimise at 400 - 72 = 328, so x 341
    // is inside minimise.
    const ui::Point minimise = at(window, 400 - 72 + 13, 10);
    screen.moveMouse(minimise);
    screen.pressMouse();
    // Releasing off the button cancels the click and resets the pressed index to -1.
    screen.moveMouse(at(window, 200, 150));
    screen.releaseMouse();
    EXPECT_FALSE(ui::isIconic(window));
    EXPECT_EQ(record(window).pressedIndex, -1);

    screen.advance(1000); // so the next press is not the second half of a double-click
    screen.click(minimise);
    screen.settle();
    EXPECT_TRUE(ui::isIconic(window));
    EXPECT_EQ(ui::getProperty(window, skin::kMinimizeFlagProperty), 1);
    ui::sendMessage(window, ui::WM_SYSCOMMAND, ui::SC_RESTORE, 0);
    EXPECT_FALSE(ui::isIconic(window));
    EXPECT_EQ(ui::getProperty(window, skin::kMinimizeFlagProperty), 0);
}

TEST_F(SmartSkinTest, HoverRedrawsTheButtonFromTheHoverRow)
{
    const Window window = frameWindow(0);
    smartSkin.Skin(window);
    // Close starts at 400 - 45 = 355, so x 358, y 3 is 3 pixels into it.
    const int closeX = 400 - 45 + 3, closeY = 3; // inside the close button, off its glyph
    const gfx::Argb normal = shownPixel(window, closeX, closeY);
    screen.moveMouse(at(window, closeX, closeY));
    // Moving onto the button alone makes it hot and repaints it differently from its normal look.
    EXPECT_EQ(record(window).hotIndex, 1);
    const gfx::Argb hover = shownPixel(window, closeX, closeY);
    EXPECT_NE(hover, normal);
    screen.moveMouse({ 5, 5 }); // off the window: the leave clears the hover
    EXPECT_EQ(record(window).hotIndex, -1);
    EXPECT_EQ(shownPixel(window, closeX, closeY), normal);
}

TEST_F(SmartSkinTest, HelpAndMenuButtonsCallTheirRoutines)
{
    // The routine is a captureless lambda, so the count lives in a static, reset here because it
    // outlasts each test.
    static int helpCalls = 0;
    helpCalls = 0;
    const Window window = frameWindow(0);
    smartSkin.Skin(window, { .helpButton = true, .menuButton = true });
    smartSkin.SetHelpClick(window, [](std::intptr_t, std::intptr_t, std::intptr_t) { ++helpCalls; });
    // With no boxes, close starts at 355, the main menu at 328 and help at 301, so x 311 is help
    // and x 338 the main menu.
    screen.click(at(window, 400 - 99 + 10, 10)); // help, left of the main menu
    EXPECT_EQ(helpCalls, 1);
    screen.click(at(window, 400 - 72 + 10, 10)); // the main menu has no routine: nothing happens
    EXPECT_EQ(helpCalls, 1);
}

TEST_F(SmartSkinTest, DestroyingAWindowRenumbersTheOthers)
{
    const Window first = frameWindow(), second = frameWindow(), third = frameWindow();
    for (Window window : { first, second, third })
        smartSkin.Skin(window);
    EXPECT_EQ(ui::getProperty(third, skin::kDuiIndexProperty), 3);
    // Destroying the first removes its record and shifts the later indices down by one.
    ui::destroyWindow(first);
    EXPECT_EQ(ui::getProperty(second, skin::kDuiIndexProperty), 1);
    EXPECT_EQ(ui::getProperty(third, skin::kDuiIndexProperty), 2);
    EXPECT_EQ(skin::skinState().windowRecords.size(), 2u);
    EXPECT_EQ(skin::FindRecord(first), nullptr);
}

TEST_F(SmartSkinTest, MaximisingCoversTheWorkAreaAndSizingStopsAtTheMinimum)
{
    // The work area is set before the window is created and comes back as the maximum size from
    // WM_GETMINMAXINFO.
    screen.setWorkArea(ui::Rect::fromSize(0, 0, 1280, 728));
    const Window window = frameWindow(ui::WS_MAXIMIZEBOX);
    smartSkin.Skin(window, { .sizable = true, .minWidth = 300, .minHeight = 200 });
    ui::MinMaxInfo info;
    ui::sendMessage(window, ui::WM_GETMINMAXINFO, 0, reinterpret_cast<ui::LParam>(&info));
    EXPECT_EQ(info.minTrackSize, (ui::Point { 300, 200 }));
    EXPECT_EQ(info.maxSize, (ui::Point { 1280, 728 }));

    // Dragging the left edge far right leaves the window at its minimum width.
    screen.moveMouse(at(window, 1, 150));
    screen.pressMouse();
    // Dragging the left edge from x 1 to x 390 would leave an 11-pixel width; the minimum of 300
    // stops it.
    screen.moveMouse(at(window, 390, 150));
    screen.releaseMouse();
    EXPECT_EQ(ui::getWindowRect(window).width(), 300);
    EXPECT_EQ(screen.cursor(), ui::Cursor::SizeWE);
}

} // namespace
} // namespace skintest
