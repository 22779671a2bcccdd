/*
 * Tests a skinned picture button. The fixture creates one 40 x 20 button over the parent window
 * and gives each of its four pictures a different flat colour, so the colour read back at its
 * centre tells which picture is drawn. The tests move, press and release the mouse, enable and
 * disable the button, and send it focus and pushed-state messages. Each step checks both the draw
 * state stored in the window property and the colour on screen. Other tests cover a button with
 * one picture or none, a half-transparent picture, and moving the button with only some
 * coordinates given.
 */
#include "skin/ControlProcs.h"
#include "skin/PngButton.h"
#include "skin/PropertyNames.h"

#include "platform/ui/Input.h"
#include "SkinFixture.h"

#include <functional>

using namespace skin;
using namespace skintest;

namespace {

class SkinButton : public SkinTest {
protected:
    void SetUp() override
    {
        parent = parentWindow();
        // The button is the same 40 x 20 size as its pictures, so pixel (20, 10) is the centre of
        // both.
        handle = button.Create(parent, 10, 10, 40, 20, "b");
        // The pictures are given in the order normal, over, down, disabled, as the later tests
        // show: red, green, blue and yellow.
        button.SetImages(picture(40, 20, kRed), picture(40, 20, kGreen), picture(40, 20, kBlue), picture(40, 20, kYellow));
        button.Redraw();
        // Settling lets the screen finish its pending drawing before any test reads pixels from
        // it.
        screen.settle();
    }

    // The state comes from the property the button keeps on its window, not from the screen.
    int state() const { return button.GetProperty(kDrawStateProperty); }
    gfx::Argb shown()
    {
        // Settling before the snapshot makes the sample show the latest state change.
        screen.settle();
        return screen.snapshotWindow(handle).pixel(20, 10);
    }

    Window parent;
    Window handle;
    PngButton button;
};

} // namespace

TEST_F(SkinButton, AttachMakesAnOwnerDrawnTypedControlOverItsParent)
{
    ASSERT_TRUE(handle);
    EXPECT_EQ(button.GetProperty(kTypeProperty), kButtonType);
    // Only the type bits under BS_TYPEMASK are compared, because other style bits may also be set.
    EXPECT_EQ(ui::getWindowStyle(handle) & ui::BS_TYPEMASK, ui::BS_OWNERDRAW);
    EXPECT_NE(ui::getWindowExStyle(handle) & ui::WS_EX_TRANSPARENT, 0u);
    EXPECT_EQ(ui::getWindowStyle(parent) & ui::WS_CLIPCHILDREN, 0u);
    EXPECT_TRUE(ui::hasProperty(parent, kWndProcProperty)) << "the parent is subclassed";
    EXPECT_EQ(shown(), kRed);
    // A handle that names no window makes AttachButton fail.
    EXPECT_FALSE(PngButton().AttachButton(Window { 9999 }));
}

TEST_F(SkinButton, MouseDrivesTheDrawState)
{
    const ui::Point inside = centreOf(handle);
    // This point is clear of the button, which sits at screen (110, 110) to (150, 130) because the
    // parent's origin is at (100, 100).
    const ui::Point outside { 250, 180 };
    struct Step {
        const char* what;
        std::function<void()> act;
        int state;
        gfx::Argb colour;
    };
    // The steps run in order, and each starts from the state the one before left. Leaving while
    // pressed drops straight to Normal, and a release outside then keeps Normal.
    const Step steps[] = {
        { "hover", [&] { screen.moveMouse(inside); }, Over, kGreen },
        { "press", [&] { screen.pressMouse(); }, Down, kBlue },
        { "release inside", [&] { screen.releaseMouse(); }, Over, kGreen },
        { "leave", [&] { screen.moveMouse(outside); }, Normal, kRed },
        { "hover again", [&] { screen.moveMouse(inside); }, Over, kGreen },
        { "press again", [&] { screen.pressMouse(); }, Down, kBlue },
        { "leave while pressed", [&] { screen.moveMouse(outside); }, Normal, kRed },
        { "release outside", [&] { screen.releaseMouse(); }, Normal, kRed },
    };
    // The label of the failing step is streamed into every failure.
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(state(), step.state) << step.what;
        EXPECT_EQ(shown(), step.colour) << step.what;
    }
}

TEST_F(SkinButton, DisablingShowsTheDisabledPictureAndEnablingTheNormalOne)
{
    // Disabling changes the state without any mouse input. Settling lets the redraw reach the
    // screen.
    ui::enableWindow(handle, false);
    screen.settle();
    EXPECT_EQ(state(), Disabled);
    EXPECT_EQ(shown(), kYellow);
    ui::enableWindow(handle, true);
    screen.settle();
    EXPECT_EQ(state(), Normal);
    EXPECT_EQ(shown(), kRed);
}

TEST_F(SkinButton, FocusWhilePressedTurnsToOverAndLosingItTurnsToNormal)
{
    screen.moveMouse(centreOf(handle));
    screen.pressMouse();
    ASSERT_EQ(state(), Down);
    // The message is sent directly while the mouse holds the button down. Focus turns Down into
    // Over and sets the focus property to 1.
    button.Send(ui::WM_SETFOCUS);
    EXPECT_EQ(state(), Over);
    EXPECT_EQ(button.GetProperty(kIsFocusProperty), 1);
    // Losing focus gives Normal even though the mouse is still over the button and still pressed.
    button.Send(ui::WM_KILLFOCUS);
    EXPECT_EQ(state(), Normal);
    EXPECT_EQ(button.GetProperty(kIsFocusProperty), 0);
    EXPECT_EQ(shown(), kRed);
}

TEST_F(SkinButton, PushedStateMessageFollowsFocus)
{
    // A pushed state of 1 gives Down whatever the focus property holds.
    button.Send(ui::BM_SETSTATE, 1);
    EXPECT_EQ(state(), Down);
    // Clearing the pushed state gives Over when the focus property is 1, and Normal when it is 0,
    // as the two sends below show.
    button.SetProperty(kIsFocusProperty, 1);
    button.Send(ui::BM_SETSTATE, 0);
    EXPECT_EQ(state(), Over);
    button.SetProperty(kIsFocusProperty, 0);
    button.Send(ui::BM_SETSTATE, 0);
    EXPECT_EQ(state(), Normal);
}

TEST_F(SkinButton, OnlyANormalPictureShowsInEveryState)
{
    PngButton plain;
    // The second button is placed at x 100 so it does not overlap the fixture's button.
    const Window only = plain.Create(parent, 100, 10, 40, 20, "");
    plain.SetImages(picture(40, 20, kRed));
    plain.Redraw();
    screen.settle();
    for (int s : { Over, Down, Disabled, Normal }) {
        // Each state is forced on the window. With only a normal picture, every state still shows
        // red.
        SetDrawState(only, s, true);
        screen.settle();
        EXPECT_EQ(screen.snapshotWindow(only).pixel(20, 10), kRed) << s;
    }
}

TEST_F(SkinButton, SeeThroughPicturesBlendOverTheParentWithoutBuildingUp)
{
    PngButton glass;
    const Window see = glass.Create(parent, 100, 40, 40, 20, "");
    // The picture is red with an alpha of 0x80, so the parent shows through it.
    glass.AttachButton(see, picture(40, 20, 0x80FF0000));
    glass.Redraw();
    screen.settle();
    const gfx::Argb once = screen.snapshotWindow(see).pixel(5, 5);
    // The expected values assume a parent channel of 0x40 on both red and blue. Red is (0xFF +
    // 0x40) / 2 = 159.5 and blue is (0 + 0x40) / 2 = 32, each within 2.
    EXPECT_NEAR(double((once >> 16) & 0xFF), (0xFF + 0x40) / 2.0, 2.0);
    EXPECT_NEAR(double(once & 0xFF), 0x40 / 2.0, 2.0);
    // Moving in and out three times redraws the button several times. If each redraw blended over
    // the last result instead of the parent, the pixel would drift toward red.
    for (int i = 0; i < 3; ++i) {
        screen.moveMouse(centreOf(see));
        screen.moveMouse({ 5, 5 });
    }
    EXPECT_EQ(screen.snapshotWindow(see).pixel(5, 5), once);
}

TEST_F(SkinButton, WithoutPicturesOnlyTheParentShows)
{
    PngButton bare;
    // No pictures are set, so the button's centre shows the parent colour, with no text over it.
    const Window empty = bare.Create(parent, 100, 40, 40, 20, "text");
    screen.settle();
    EXPECT_EQ(screen.snapshotWindow(empty).pixel(20, 10), kParentArgb);
}

TEST_F(SkinButton, MoveKeepsWhatIsNotGiven)
{
    // The button was created at (10, 10) and reads back as (110, 110), so the parent's origin is
    // at (100, 100). Passing nullopt for x and y keeps them; the size becomes 60 x 30.
    button.Move(std::nullopt, std::nullopt, 60, 30);
    ui::Rect r = ui::getWindowRect(handle);
    EXPECT_EQ(r, ui::Rect::fromSize(110, 110, 60, 30));
    // Only x is given: 5 + 100 = 105, and y and the size stay.
    button.Move(5);
    r = ui::getWindowRect(handle);
    EXPECT_EQ(r, ui::Rect::fromSize(105, 110, 60, 30));
    // y 2 gives 102 on screen and the height becomes 8, while x and the width stay.
    button.Move(std::nullopt, 2, std::nullopt, 8);
    EXPECT_EQ(ui::getWindowRect(handle), ui::Rect::fromSize(105, 102, 60, 8));
}
