// Re-parenting, owned windows, per-window back colours, position-change messages and style rules.
#include "UiFixture.h"

#include "platform/ui/MessageData.h"

namespace {

// Argb values expected in presented pictures; the blue one matches the page's background.
constexpr platform::gfx::Argb kOpaqueBlue = 0xFF0000FF;
constexpr platform::gfx::Argb kOpaqueWhite = 0xFFFFFFFF;

// Keeps the window at least 150 wide, as a skinned window keeps its minimum size.
ui::LResult minimumWidthProcedure(ui::Window window, ui::Message message, ui::WParam wParam, ui::LParam lParam)
{
    // Raises any requested width below 150 before the change is applied, then passes every message
    // on to recordingProcedure so it is still logged.
    if (message == ui::WM_WINDOWPOSCHANGING) {
        auto* position = reinterpret_cast<ui::WindowPos*>(lParam);
        position->width = std::max(position->width, 150);
    }
    return recordingProcedure(window, message, wParam, lParam);
}

} // namespace

using TreeTest = UiTest;

TEST_F(TreeTest, PopupBecomesAChildPaintingIntoItsNewParentAndBack)
{
    const ui::Window top = topLevel(100, 100, 200, 150);
    const ui::Window page = topLevel(500, 500, 40, 30);
    ui::setWindowBackground(page, 0xFF0000); // blue as 0x00BBGGRR

    // setParent returns the previous parent, which is empty for a top-level.
    EXPECT_EQ(ui::setParent(page, top), ui::Window {});
    EXPECT_EQ(ui::getParent(page), top);
    EXPECT_EQ(ui::getWindow(top, ui::GW_CHILD), page);
    // Taking a parent turns WS_POPUP into WS_CHILD.
    EXPECT_TRUE(ui::getWindowStyle(page) & ui::WS_CHILD);
    EXPECT_FALSE(ui::getWindowStyle(page) & ui::WS_POPUP);
    // A child's position is relative to its parent, so (10,20) inside a top-level at (100,100) is
    // screen rect (110,120); top-level picture pixel (15,25) lies inside the page.
    ui::moveWindow(page, 10, 20, 40, 30);
    screen.settle();
    EXPECT_EQ(screen.presentedPicture(top)->pixel(15, 25), kOpaqueBlue);
    EXPECT_EQ(ui::getWindowRect(page), ui::Rect::fromSize(110, 120, 40, 30));
    // Children do not appear in the presenter's stacking order.
    const auto order = screen.stackingOrder();
    EXPECT_EQ(std::count(order.begin(), order.end(), page), 0);

    // A style change while it is a child cannot make it count as a top-level.
    ui::setWindowStyle(page, ui::WS_POPUP | ui::WS_VISIBLE);
    // Setting WS_POPUP while it has a parent leaves the parent in place.
    EXPECT_EQ(ui::getParent(page), top);

    // Detaching returns the old parent; the page becomes the highest top-level, is shown again,
    // and the top-level's picture no longer holds the page's blue.
    EXPECT_EQ(ui::setParent(page, {}), top);
    screen.settle();
    EXPECT_EQ(ui::getParent(page), ui::Window {});
    EXPECT_EQ(ui::getWindow(top, ui::GW_CHILD), ui::Window {});
    EXPECT_EQ(screen.stackingOrder().back(), page);
    EXPECT_TRUE(screen.isShown(page));
    EXPECT_EQ(screen.presentedPicture(top)->pixel(15, 25), kOpaqueWhite);
    EXPECT_EQ(screen.presentedPicture(page)->pixel(1, 1), kOpaqueBlue);
}

TEST_F(TreeTest, ReparentingRefusesLoopsAndStaleParents)
{
    const ui::Window top = topLevel();
    const ui::Window inner = child(top, "Recorder", 0, 0, 50, 50);
    const ui::Window innermost = child(inner, "Recorder", 0, 0, 10, 10);

    // Each of these would make a loop or use a stale handle, so each returns empty and leaves the
    // tree unchanged.
    EXPECT_EQ(ui::setParent(top, innermost), ui::Window {});
    EXPECT_EQ(ui::setParent(inner, inner), ui::Window {});
    EXPECT_EQ(ui::setParent(inner, ui::Window { 1 }), ui::Window {});
    EXPECT_EQ(ui::getParent(top), ui::Window {});
    EXPECT_EQ(ui::getParent(inner), top);
}

TEST_F(TreeTest, OwnedWindowStaysAboveItsOwnerHidesWithItAndGoesFirst)
{
    const ui::Window owner = topLevel(100, 100, 200, 150);
    // The last argument makes owner the owner, not the parent, so owned stays a top-level.
    const ui::Window owned = ui::createWindow(0, "Recorder", "", ui::WS_POPUP | ui::WS_VISIBLE, 120, 120, 50, 50, owner);
    const ui::Window other = topLevel(400, 100, 100, 100);
    EXPECT_EQ(ui::getWindow(owned, ui::GW_OWNER), owner);
    EXPECT_EQ(ui::getParent(owned), ui::Window {});

    // Raising the owner brings the owned window above it; the order runs bottom to top.
    ui::setWindowPos(owner, ui::ZOrder::Top, 0, 0, 0, 0, ui::SWP_NOMOVE | ui::SWP_NOSIZE);
    EXPECT_EQ(screen.stackingOrder(), (std::vector<ui::Window> { other, owner, owned }));

    // Minimising the owner hides the owned window, and SC_RESTORE shows it again.
    ui::showWindow(owner, ui::SW_MINIMIZE);
    screen.settle();
    EXPECT_FALSE(screen.isShown(owned));
    EXPECT_FALSE(ui::isWindowVisible(owned));
    ui::sendMessage(owner, ui::WM_SYSCOMMAND, ui::SC_RESTORE, 0);
    screen.settle();
    EXPECT_TRUE(screen.isShown(owned));

    receivedLog().clear();
    // Destroying the owner destroys the owned window as well, and the owned one gets WM_DESTROY
    // first.
    ui::destroyWindow(owner);
    EXPECT_FALSE(ui::isWindow(owned));
    const auto destroys = received(ui::WM_DESTROY);
    ASSERT_EQ(destroys.size(), 2u);
    EXPECT_EQ(destroys[0].window, owned);
}

TEST_F(TreeTest, OwnedWindowOfATopmostOwnerStaysAboveIt)
{
    // The fifth argument is the extended style, so only the owner is topmost.
    const ui::Window owner = topLevel(0, 0, 100, 100, ui::WS_EX_TOPMOST);
    const ui::Window owned = ui::createWindow(0, "Recorder", "", ui::WS_POPUP | ui::WS_VISIBLE, 0, 0, 50, 50, owner);
    topLevel(200, 0, 50, 50);
    ui::setWindowPos(owner, ui::ZOrder::Top, 0, 0, 0, 0, ui::SWP_NOMOVE | ui::SWP_NOSIZE);
    // The owned window is not topmost itself, yet it must stay above its topmost owner and over
    // the later ordinary window.
    EXPECT_EQ(screen.stackingOrder().back(), owned);
}

TEST_F(TreeTest, PositionChangesAreAnnouncedAndMayBeAdjusted)
{
    // Registers minimumWidthProcedure with a white background.
    ui::registerClass({ "MinimumWidth", &minimumWidthProcedure, 0, ui::Cursor::Arrow, 0xFFFFFF });
    const ui::Window top = ui::createWindow(0, "MinimumWidth", "", ui::WS_POPUP | ui::WS_VISIBLE, 10, 10, 200, 100);
    receivedLog().clear();

    // The requested width of 100 is raised to 150 by the procedure, and the other values are kept.
    ui::moveWindow(top, 30, 40, 100, 100);
    EXPECT_EQ(ui::getWindowRect(top), ui::Rect::fromSize(30, 40, 150, 100));
    const auto changed = received(ui::WM_WINDOWPOSCHANGED, top);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(received(ui::WM_WINDOWPOSCHANGING, top).size(), 1u);
    // Its record is gone once the message returns, so only the order of arrival is checked against
    // WM_MOVE: the position change comes first.
    std::vector<ui::Message> order;
    // Keeps only these three messages, in the order they were logged.
    for (const Received& entry : receivedLog())
        if (entry.message == ui::WM_WINDOWPOSCHANGED || entry.message == ui::WM_MOVE || entry.message == ui::WM_SIZE)
            order.push_back(entry.message);
    EXPECT_EQ(order, (std::vector<ui::Message> { ui::WM_WINDOWPOSCHANGED, ui::WM_MOVE, ui::WM_SIZE }));
}

TEST_F(TreeTest, ExtendedStyleChangeKeepsTheTopmostBand)
{
    const ui::Window updater = topLevel(0, 0, 100, 100, ui::WS_EX_TOPMOST);
    const ui::Window ordinary = topLevel(50, 50, 100, 100);
    // The new extended style lacks WS_EX_TOPMOST, yet the bit is kept, so raising the ordinary
    // window still leaves the updater on top.
    ui::setWindowExStyle(updater, ui::WS_EX_LAYERED);
    EXPECT_TRUE(ui::getWindowExStyle(updater) & ui::WS_EX_TOPMOST);
    ui::setWindowPos(ordinary, ui::ZOrder::Top, 0, 0, 0, 0, ui::SWP_NOMOVE | ui::SWP_NOSIZE);
    EXPECT_EQ(screen.stackingOrder().back(), updater);

    // The explicit way still works.
    ui::setWindowPos(updater, ui::ZOrder::NoTopMost, 0, 0, 0, 0, ui::SWP_NOMOVE | ui::SWP_NOSIZE);
    // Once NoTopMost has cleared it, passing the bit to setWindowExStyle does not set it again.
    ui::setWindowExStyle(updater, ui::WS_EX_LAYERED | ui::WS_EX_TOPMOST);
    EXPECT_FALSE(ui::getWindowExStyle(updater) & ui::WS_EX_TOPMOST);
}

TEST_F(TreeTest, MaximisedStateSetWhileHiddenSurvivesResizesUntilRestored)
{
    // Created hidden at (100,100), 200x150.
    const ui::Window top = ui::createWindow(0, "Recorder", "", ui::WS_POPUP, 100, 100, 200, 150);
    // WS_MAXIMIZE set through the style while hidden must count as zoomed and stay so through
    // later moves and showing, with WM_SIZE reporting SIZE_MAXIMIZED.
    ui::setWindowStyle(top, ui::getWindowStyle(top) | ui::WS_MAXIMIZE);
    EXPECT_TRUE(ui::isZoomed(top));
    ui::moveWindow(top, 0, 0, 1280, 700);
    ui::showWindow(top, ui::SW_SHOW);
    ui::moveWindow(top, 0, 0, 1280, 740);
    EXPECT_TRUE(ui::isZoomed(top));
    EXPECT_EQ(received(ui::WM_SIZE, top).back().wParam, ui::SIZE_MAXIMIZED);

    ui::sendMessage(top, ui::WM_SYSCOMMAND, ui::SC_RESTORE, 0);
    EXPECT_FALSE(ui::isZoomed(top));
    EXPECT_FALSE(ui::getWindowStyle(top) & ui::WS_MAXIMIZE);
    // Restoring goes back to the rect the window was created with, not to either 1280-wide size.
    EXPECT_EQ(ui::getWindowRect(top), ui::Rect::fromSize(100, 100, 200, 150));
}
