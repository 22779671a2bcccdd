// The built-in Button: clicks, checks, states and owner drawing.
#include "UiFixture.h"

#include "platform/gfx/Painter.h"

namespace {

// The parent of an owner-drawn button paints it green, or red while pushed.
ui::LResult ownerProcedure(ui::Window window, ui::Message message, ui::WParam wParam, ui::LParam lParam)
{
    // lParam carries a DrawItem; its item rectangle is converted to surface coordinates and filled
    // inside the canvas clip, and 1 is returned to show it was drawn.
    if (message == ui::WM_DRAWITEM) {
        const auto* item = reinterpret_cast<const ui::DrawItem*>(lParam);
        platform::gfx::Painter painter(*item->canvas->surface);
        painter.clip(item->canvas->clip.toGfx());
        const ui::Rect area = item->canvas->toSurface(item->itemRect);
        // ODS_SELECTED is set while the button is pushed, which selects red; otherwise it is
        // green.
        painter.fillRectReplacing(area.toGfx(), (item->itemState & ui::ODS_SELECTED) ? 0xFFFF0000 : 0xFF00FF00);
        return 1;
    }
    // Every other message goes through the recorder, so logging and default handling go on as
    // usual.
    return recordingProcedure(window, message, wParam, lParam);
}

} // namespace

class ButtonTest : public UiTest {
protected:
    // Counts WM_COMMAND entries whose wParam high word is BN_CLICKED and whose lParam is this
    // button's handle, so clicks from other controls are not counted.
    int clicks(ui::Window button)
    {
        int count = 0;
        for (const Received& entry : received(ui::WM_COMMAND))
            if (ui::hiWord(static_cast<ui::LParam>(entry.wParam)) == ui::BN_CLICKED && entry.lParam == static_cast<ui::LParam>(button.value))
                ++count;
        return count;
    }

    // Placing the top-level at the origin makes screen and client points equal; the button covers
    // x 10..90 and y 10..40 and has id 42.
    ui::Window top = topLevel(0, 0, 300, 200);
    ui::Window button = child(top, "Button", 10, 10, 80, 30, 42, 0, "OK");
};

TEST_F(ButtonTest, PressAndReleaseInsideClicksOnceWithTheControlId)
{
    // (20, 20) lies inside the button, so the press and the release both hit it.
    screen.click({ 20, 20 });
    EXPECT_EQ(clicks(button), 1);
    EXPECT_EQ(ui::loWord(static_cast<ui::LParam>(received(ui::WM_COMMAND)[0].wParam)), 42);
    EXPECT_EQ(ui::getFocus(), button);
    EXPECT_FALSE(ui::getCapture());
}

TEST_F(ButtonTest, ReleasingAfterLeavingDoesNotClickAndComingBackDoes)
{
    struct Case {
        const char* name;
        ui::Point releaseAt;
        int expectedClicks;
    };
    // (200, 150) is inside the top-level but outside the button; (30, 25) is back inside it.
    const Case cases[] = { { "released outside", { 200, 150 }, 0 }, { "back inside", { 30, 25 }, 1 } };
    for (const Case& c : cases) {
        // Clearing the log for each case keeps click counts from adding up across cases.
        receivedLog().clear();
        screen.moveMouse({ 20, 20 });
        screen.pressMouse();
        EXPECT_EQ(ui::sendMessage(button, ui::BM_GETSTATE) & ui::BST_PUSHED, static_cast<ui::LResult>(ui::BST_PUSHED)) << c.name;
        screen.moveMouse({ 200, 150 });
        // Leaving drops the pushed look but keeps the press, so returning and releasing inside
        // still clicks.
        EXPECT_EQ(ui::sendMessage(button, ui::BM_GETSTATE) & ui::BST_PUSHED, 0) << c.name;
        screen.moveMouse(c.releaseAt);
        screen.releaseMouse();
        EXPECT_EQ(clicks(button), c.expectedClicks) << c.name;
    }
}

TEST_F(ButtonTest, CheckBoxesToggleAndKeepTheCheckGivenByMessage)
{
    const ui::Window check = child(top, "Button", 10, 100, 80, 20, 7, ui::BS_AUTOCHECKBOX, "check");
    screen.click({ 15, 105 });
    EXPECT_EQ(ui::sendMessage(check, ui::BM_GETCHECK), static_cast<ui::LResult>(ui::BST_CHECKED));
    // A second's gap keeps the second click from being read as a double click, which the recorder
    // class enables with CS_DBLCLKS.
    screen.advance(1000);
    screen.click({ 15, 105 });
    EXPECT_EQ(ui::sendMessage(check, ui::BM_GETCHECK), static_cast<ui::LResult>(ui::BST_UNCHECKED));
    ui::sendMessage(check, ui::BM_SETCHECK, ui::BST_CHECKED);
    EXPECT_EQ(ui::sendMessage(check, ui::BM_GETCHECK), static_cast<ui::LResult>(ui::BST_CHECKED));
    // BM_SETCHECK changed the check without sending a click, so only the two mouse clicks are
    // counted.
    EXPECT_EQ(clicks(check), 2);
}

TEST_F(ButtonTest, DisabledButtonGetsNoClickButKeyboardAndBmClickDo)
{
    ui::enableWindow(button, false);
    screen.click({ 20, 20 });
    EXPECT_EQ(clicks(button), 0);
    ui::enableWindow(button, true);
    ui::setFocus(button);
    screen.tapKey(ui::VK_SPACE);
    ui::sendMessage(button, ui::BM_CLICK);
    // The space key and BM_CLICK each give one click, for a total of 2.
    EXPECT_EQ(clicks(button), 2);
}

TEST_F(ButtonTest, OwnerDrawnButtonIsPaintedByItsParentInEachState)
{
    ASSERT_TRUE(ui::registerClass({ "Owner", &ownerProcedure, 0, ui::Cursor::Arrow, 0xFFFFFF }));
    // The owner sits at x 400, so the drawn button covers screen x 410..450 and y 10..30; owner
    // pixel (20, 20) is inside it and (5, 5) shows the white class background.
    const ui::Window owner = ui::createWindow(0, "Owner", "", ui::WS_POPUP | ui::WS_VISIBLE, 400, 0, 100, 100);
    const ui::Window drawn = child(owner, "Button", 10, 10, 40, 20, 9, ui::BS_OWNERDRAW);
    screen.settle();
    ASSERT_NE(screen.presentedPicture(owner), nullptr);
    EXPECT_EQ(screen.presentedPicture(owner)->pixel(20, 20), 0xFF00FF00u);
    EXPECT_EQ(screen.presentedPicture(owner)->pixel(5, 5), 0xFFFFFFFFu);

    // (420, 20) on screen is inside the drawn button.
    screen.moveMouse({ 420, 20 });
    screen.pressMouse();
    EXPECT_EQ(screen.presentedPicture(owner)->pixel(20, 20), 0xFFFF0000u);
    screen.releaseMouse();
    EXPECT_EQ(screen.presentedPicture(owner)->pixel(20, 20), 0xFF00FF00u);
    EXPECT_EQ(ui::sendMessage(drawn, ui::BM_GETCHECK), 0);
}
