/*
 * Tests the skin's shared helpers: fitting a picture size into a box, and turning a colour
 * reference plus alpha into ARGB. They also cover picking a state picture with a fallback,
 * installing a subclass procedure once with the original saved, changing window styles with a
 * changed-or-not result, and decoding picture bytes. The first two are table-driven, and the rest
 * work on the fixture's parent window.
 */
#include "skin/ControlModule.h"
#include "skin/PropertyNames.h"

#include "SkinFixture.h"

using namespace skin;
using namespace skintest;

TEST(SkinHelpers, FitInsideShrinksKeepingTheAspectRatio)
{
    struct Case {
        int imageW, imageH, boxW, boxH;
        FittedSize expected;
    };
    // Two cases worked through. 400 x 200 into 100 x 100 narrows to width 100 and height 200 * 100
    // / 400 = 50. 300 x 300 into 100 x 50 first narrows to 100 x 100, then drops to height 50,
    // giving 50 x 50. Zero on either side gives 0 x 0.
    const Case cases[] = {
        { 400, 200, 100, 100, { 100, 50 } }, // too wide
        { 50, 80, 100, 40, { 25, 40 } },     // too tall
        { 30, 20, 100, 100, { 30, 20 } },    // smaller: kept, never grown
        { 300, 300, 100, 50, { 50, 50 } },   // too wide, then still too tall
        { 100, 33, 30, 30, { 30, 9 } },      // 9.9 truncated toward zero
        { 0, 0, 10, 10, { 0, 0 } },
        { 10, 10, 0, 0, { 0, 0 } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(FitInside(c.imageW, c.imageH, c.boxW, c.boxH), c.expected)
            << c.imageW << "x" << c.imageH << " in " << c.boxW << "x" << c.boxH;
}

TEST(SkinHelpers, ToArgbReversesTheColourBytesUnderTheAlpha)
{
    struct Case {
        ColorRef colour;
        int alpha;
        std::uint32_t expected;
    };
    // A colour reference keeps red in its low byte and blue in its high byte. ToArgb reverses the
    // three bytes and puts the alpha on top, so 0x7B8084 at 128 becomes 0x80 84 80 7B.
    const Case cases[] = {
        { 0x0000FF, 255, 0xFFFF0000 }, // red
        { 0xFF0000, 255, 0xFF0000FF }, // blue
        { 0x7B8084, 128, 0x8084807B }, // border grey, half
        { 0x000000, 0, 0x00000000 },
        { 0xFFFFFF, 255, 0xFFFFFFFF },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToArgb(c.colour, c.alpha), c.expected) << std::hex << c.colour;
}

class SkinModule : public SkinTest { };

TEST_F(SkinModule, StateImageFallsBackToTheNormalPicture)
{
    const Window parent = parentWindow();
    // This plain button window carries only the two picture properties set below; it has no over
    // or disabled picture.
    const Window button = ui::createWindow(0, ui::kButtonClass, "", ui::WS_CHILD, 0, 0, 10, 10, parent);
    ui::setProperty(button, kNormalImageProperty, 11);
    ui::setProperty(button, kDownImageProperty, 33);
    // The picture stored for the state is returned when there is one; otherwise the normal picture
    // is. This includes 7, which matches no state.
    EXPECT_EQ(StateImage(button, Normal), 11);
    EXPECT_EQ(StateImage(button, Over), 11);
    EXPECT_EQ(StateImage(button, Down), 33);
    EXPECT_EQ(StateImage(button, Disabled), 11);
    EXPECT_EQ(StateImage(button, 7), 11);
}

// Adds one to the previous procedure's result, but only for WM_USER. If the previous procedure
// were this same function again, the count would reach 2.
LResult countingProcedure(Window window, Message message, WParam wParam, LParam lParam)
{
    return CallPrevious(window, message, wParam, lParam) + (message == ui::WM_USER ? 1 : 0);
}

TEST_F(SkinModule, SubclassInstallsOnceAndPassesOn)
{
    const Window parent = parentWindow();
    const WindowProcedure original = ui::getWindowProcedure(parent);
    // The second Subclass call must not save countingProcedure as the previous procedure. The
    // property keeps the original, so CallPrevious goes straight to it.
    Subclass(parent, countingProcedure);
    Subclass(parent, countingProcedure);
    EXPECT_EQ(ui::getWindowProcedure(parent), countingProcedure);
    EXPECT_EQ(ui::procedureFromValue(ui::getProperty(parent, kWndProcProperty)), original);
    // The expected 1 is the original's 0 for WM_USER plus one count.
    EXPECT_EQ(ui::sendMessage(parent, ui::WM_USER), 1) << "counted once, not by a chain of two";
    EXPECT_EQ(ui::getWindowText(parent), "") << "other messages reach the original procedure";
}

TEST_F(SkinModule, ModifyStyleReportsWhetherAnythingChanged)
{
    const Window parent = parentWindow();
    // The arguments are the bits to remove, then the bits to add. Adding a bit that is already set
    // reports false.
    EXPECT_TRUE(ModifyStyle(parent, 0, ui::WS_CLIPCHILDREN));
    EXPECT_FALSE(ModifyStyle(parent, 0, ui::WS_CLIPCHILDREN));
    EXPECT_TRUE(ModifyStyle(parent, ui::WS_CLIPCHILDREN, 0));
    EXPECT_EQ(ui::getWindowStyle(parent) & ui::WS_CLIPCHILDREN, 0u);
    EXPECT_TRUE(ModifyExStyle(parent, 0, ui::WS_EX_TOOLWINDOW, ui::SWP_FRAMECHANGED));
    EXPECT_NE(ui::getWindowExStyle(parent) & ui::WS_EX_TOOLWINDOW, 0u);
}

TEST_F(SkinModule, LoadImageFromBytesGivesZeroForBadBytes)
{
    // Empty bytes and bytes that are not a PNG both give handle 0.
    EXPECT_EQ(LoadImageFromBytes({}), 0);
    EXPECT_EQ(LoadImageFromBytes(base::ByteSet { 'G', 'I', 'F', '8' }), 0);
    gfx::Surface surface(2, 3);
    // Valid PNG bytes from a 2 x 3 surface give a non-zero handle in the image table. The test
    // removes it afterwards, so the table's size is left as it was.
    const ImageHandle image = LoadImageFromBytes(surface.encodePng());
    ASSERT_NE(image, 0);
    EXPECT_EQ(gfx::ImageTable::find(image).height(), 3);
    gfx::ImageTable::remove(image);
}
