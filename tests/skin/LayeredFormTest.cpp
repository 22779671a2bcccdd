/*
 * Tests the layered form, whose picture is composed in memory from its background and its skinned
 * children and then presented whole. The fixture attaches a 100 x 60 popup at (100, 100). Its
 * helpers add button and edit children, read the presented picture after settling, and make marked
 * pictures that are freed on tear-down. The tests cover the attach rules, the stretched
 * background, the order of children, and back types. They also cover the swap to layered
 * procedures done by RefreshChildren, recomposing on button state and edit text, the caret blink
 * driven by the clock, and freeing decoded pictures.
 */
#include "skin/ControlProcs.h"
#include "skin/LayeredForm.h"
#include "skin/PngButton.h"
#include "skin/PngEdit.h"
#include "skin/PngForm.h"
#include "skin/PropertyNames.h"

#include "platform/gfx/ImageEncoder.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Input.h"
#include "SkinFixture.h"

using namespace skin;
using namespace skintest;

namespace {

class SkinForm : public SkinTest {
protected:
    void SetUp() override
    {
        // Form pixel (x, y) lies at screen (100 + x, 100 + y). The button-state test relies on
        // this for its mouse point.
        formWindow = ui::createWindow(0, ui::kFrameClass, "", ui::WS_POPUP | ui::WS_VISIBLE, 100, 100, 100, 60);
        ASSERT_TRUE(form.Attach(formWindow));
    }

    // The PngButton is a local wrapper. The child window outlives it and keeps its picture in a
    // window property, which the child-order test reads back.
    Window addButton(int x, int y, int w, int h, ImageHandle normal, int backType = kNaturalSize)
    {
        PngButton button;
        const Window child = button.Create(formWindow, x, y, w, h, "");
        button.SetImages(normal);
        button.SetBackType(backType);
        return child;
    }

    Window addEdit(int x, int y, int w, int h)
    {
        const Window child = ui::createWindow(0, ui::kEditClass, "", ui::WS_CHILD | ui::WS_VISIBLE, x, y, w, h, formWindow);
        // A font is set on the edit before it is skinned.
        ui::sendMessage(child, ui::WM_SETFONT, ui::createFont(ui::FontSpec {}));
        PngEdit().AttachEdit(child);
        return child;
    }

    const gfx::Surface& shown()
    {
        // An empty surface is returned when nothing has been presented, so the reference is still
        // valid.
        static const gfx::Surface kNothing;
        screen.settle();
        // presentedPicture can return null, so the result is checked before it is used.
        const gfx::Surface* picture = screen.presentedPicture(formWindow);
        return picture ? *picture : kNothing;
    }

    // A w x h picture of `colour` with a 2 x 2 yellow mark at its top-left.
    ImageHandle marked(int w, int h, gfx::Argb colour)
    {
        gfx::Surface surface(w, h);
        surface.clear(colour);
        // The 2 x 2 mark shows where the picture's top-left lands after it is placed or scaled.
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x)
                surface.setPixel(x, y, kYellow);
        const ImageHandle handle = gfx::ImageTable::add(gfx::Image::fromSurface(std::move(surface)));
        // Recorded so that TearDown removes every marked picture from the image table.
        m_marked.push_back(handle);
        return handle;
    }

    void TearDown() override
    {
        for (ImageHandle h : m_marked)
            gfx::ImageTable::remove(h);
    }

    Window formWindow;
    PngForm form;

private:
    std::vector<ImageHandle> m_marked;
};

// Counts pixels whose alpha byte is not zero.
int opaquePixels(const gfx::Surface& s)
{
    int count = 0;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            count += (s.pixel(x, y) >> 24) != 0;
    return count;
}

} // namespace

TEST_F(SkinForm, AttachMakesTheFormLayeredOnlyAndStartsTheCaretTimerOnce)
{
    const Window tool = ui::createWindow(ui::WS_EX_TOOLWINDOW | ui::WS_EX_TOPMOST, ui::kFrameClass, "", ui::WS_POPUP, 0, 0, 10, 10);
    PngForm other;
    ASSERT_TRUE(other.Attach(tool));
    // The other bits go; the topmost band stays, as a style change never leaves it.
    EXPECT_EQ(ui::getWindowExStyle(tool), ui::WS_EX_LAYERED | ui::WS_EX_TOPMOST);
    EXPECT_EQ(ui::getProperty(tool, kTimeProperty), 64);
    // Attaching the same window again still succeeds.
    EXPECT_TRUE(other.Attach(tool));
    // A handle that names no window fails. SetBackImage fails for handle 0, and also for a form
    // with no window attached.
    EXPECT_FALSE(PngForm().Attach(Window { 424242 }));
    EXPECT_FALSE(form.SetBackImage(0));
    EXPECT_FALSE(PngForm().SetBackImage(picture(2, 2, kRed)));
}

TEST_F(SkinForm, WithNoPictureTheFormIsFullyTransparent)
{
    // With no background and no children, every pixel of the 100 x 60 picture has alpha 0.
    form.RefreshChildren();
    ASSERT_EQ(shown().width(), 100);
    ASSERT_EQ(shown().height(), 60);
    EXPECT_EQ(opaquePixels(shown()), 0);
}

TEST_F(SkinForm, BackPictureIsStretchedOverTheWholeForm)
{
    // The 10 x 6 picture is scaled ten times, so its mark covers the top-left of the form and the
    // far corner is blue.
    ASSERT_TRUE(form.SetBackImage(marked(10, 6, kBlue)));
    EXPECT_EQ(opaquePixels(shown()), 100 * 60);
    EXPECT_EQ(shown().pixel(0, 0), kYellow);
    EXPECT_EQ(shown().pixel(99, 59), kBlue);
}

// Only a shown form holds a picture: a hidden one composes nothing (and so decodes none of its
// pictures) and lets its picture and its background's pixels go, and is composed again before it
// reaches the screen.
TEST_F(SkinForm, AHiddenFormHoldsNoPictureAndIsComposedWhenShown)
{
    // The form is hidden first, so nothing is composed while the setup below runs.
    ui::showWindow(formWindow, ui::SW_HIDE);
    int decodes = 0;
    // A deferred picture whose decode callback counts its calls, showing how often the form asks
    // for the background's pixels.
    const ImageHandle back = gfx::ImageTable::addDeferred([&decodes, this] {
        ++decodes;
        return gfx::ImageTable::find(marked(10, 6, kBlue));
    });
    addButton(10, 10, 20, 20, picture(20, 20, kRed));
    form.RefreshChildren();
    ASSERT_TRUE(form.SetBackImage(back));
    screen.settle();
    // While the form is hidden, nothing is decoded, nothing is presented, and the window holds no
    // pixels.
    EXPECT_EQ(decodes, 0);
    EXPECT_EQ(screen.presentCount(formWindow), 0);
    EXPECT_TRUE(ui::copyWindowPixels(formWindow).isEmpty());

    // Each show decodes the background once, because hiding let its pixels go. Two rounds make two
    // decodes.
    for (int round = 0; round < 2; ++round) {
        ui::showWindow(formWindow, ui::SW_SHOWNA);
        EXPECT_EQ(ui::copyWindowPixels(formWindow).pixel(15, 15), kRed) << "composed before the first present";
        EXPECT_EQ(shown().pixel(0, 0), kYellow) << round;
        EXPECT_EQ(shown().pixel(15, 15), kRed) << round;
        EXPECT_EQ(shown().pixel(99, 59), kBlue) << round;
        ui::showWindow(formWindow, ui::SW_HIDE);
        EXPECT_TRUE(ui::copyWindowPixels(formWindow).isEmpty()) << round;
    }
    EXPECT_EQ(decodes, 2) << "the background's pixels go while the form is hidden";
    gfx::ImageTable::remove(back);
}

TEST_F(SkinForm, LaterChildrenPaintOverEarlierOnes)
{
    // Both buttons cover the same 20 x 20 area, the first red and the second green.
    addButton(10, 10, 20, 20, picture(20, 20, kRed));
    addButton(10, 10, 20, 20, picture(20, 20, kGreen));
    form.RefreshChildren();
    const Window first = ui::getWindow(formWindow, ui::GW_CHILD);
    const Window second = ui::getWindow(first, ui::GW_HWNDNEXT);
    // The expected colour is read from the window second in the child list, not assumed to be
    // green.
    const gfx::Argb secondColour = gfx::ImageTable::find(ui::getProperty(second, kNormalImageProperty)).frame().pixel(0, 0);
    EXPECT_EQ(shown().pixel(15, 15), secondColour);
}

TEST_F(SkinForm, BackTypesPlaceTheChildPicture)
{
    struct Case {
        const char* what;
        int pictureW, pictureH, backType;
        ui::Point yellow, colour, transparent;
    };
    // A 40 x 40 button at (10, 10).
    const Case cases[] = {
        { "natural size", 20, 10, kNaturalSize, { 10, 10 }, { 29, 19 }, { 30, 15 } },
        { "stretched", 20, 10, kStretched, { 10, 10 }, { 49, 49 }, { 50, 30 } },
        { "fitted, smaller, centred", 20, 10, kFitted, { 20, 25 }, { 39, 34 }, { 19, 30 } },
        { "fitted, shrunk", 80, 20, kFitted, { 10, 25 }, { 49, 34 }, { 30, 24 } },
        { "natural size, cropped", 80, 80, kNaturalSize, { 10, 10 }, { 49, 49 }, { 50, 50 } },
    };
    // Worked case: 20 x 10 fitted into 40 x 40 is not grown, so it is centred at (10 + 10, 10 +
    // 15) = (20, 25) and ends at (39, 34). 80 x 20 fitted shrinks to 40 x 10, centred at y 25. At
    // natural size, 80 x 80 is cut off at (49, 49).
    for (const Case& c : cases) {
        // Each case adds a fresh button and destroys it at the end, so only one child is on the
        // form at a time.
        const Window child = addButton(10, 10, 40, 40, marked(c.pictureW, c.pictureH, kRed), c.backType);
        form.RefreshChildren();
        EXPECT_EQ(shown().pixel(c.yellow.x, c.yellow.y), kYellow) << c.what;
        EXPECT_EQ(shown().pixel(c.colour.x, c.colour.y), kRed) << c.what;
        // 0 is fully transparent: outside the child's picture the form has no background.
        EXPECT_EQ(shown().pixel(c.transparent.x, c.transparent.y), 0u) << c.what;
        ui::destroyWindow(child);
    }
}

TEST_F(SkinForm, RefreshChildrenSwapsInTheLayeredProcedures)
{
    // This button's picture handle is 0.
    const Window button = addButton(0, 0, 10, 10, 0);
    const Window edit = addEdit(20, 0, 40, 20);
    // Before RefreshChildren, the children have the ordinary procedures.
    ASSERT_EQ(ui::getWindowProcedure(button), ButtonProc);
    ASSERT_EQ(ui::getWindowProcedure(edit), EditProc);
    // After refreshing twice, the layered procedures are still in place. A previous procedure is
    // saved under the child property and none under the ordinary one.
    form.RefreshChildren();
    form.RefreshChildren();
    EXPECT_EQ(ui::getWindowProcedure(button), LayeredButtonProc);
    EXPECT_EQ(ui::getWindowProcedure(edit), LayeredEditProc);
    for (Window child : { button, edit }) {
        EXPECT_FALSE(ui::hasProperty(child, kWndProcProperty));
        EXPECT_NE(ui::procedureFromValue(ui::getProperty(child, kChildWndProcProperty)), nullptr);
    }
}

TEST_F(SkinForm, ButtonStatesRecomposeTheForm)
{
    const Window button = addButton(10, 10, 20, 20, picture(20, 20, kRed));
    // Wraps the existing window. nullopt keeps its normal picture and sets the other three.
    PngButton(button).SetImages(std::nullopt, picture(20, 20, kGreen), picture(20, 20, kBlue), picture(20, 20, kYellow));
    form.RefreshChildren();
    // Screen (120, 120) is form pixel (20, 20), inside the button that covers (10, 10) to (30,
    // 30).
    const ui::Point inside { 120, 120 };
    screen.moveMouse(inside);
    EXPECT_EQ(shown().pixel(15, 15), kGreen);
    screen.pressMouse();
    EXPECT_EQ(shown().pixel(15, 15), kBlue);
    screen.releaseMouse();
    EXPECT_EQ(shown().pixel(15, 15), kGreen);
    screen.moveMouse({ 500, 500 });
    EXPECT_EQ(shown().pixel(15, 15), kRed);
    ui::enableWindow(button, false);
    EXPECT_EQ(shown().pixel(15, 15), kYellow);
}

TEST_F(SkinForm, EditShowsItsSeeThroughBackBorderAndText)
{
    const Window edit = addEdit(10, 10, 60, 20);
    // A white back at alpha 128.
    PngEdit(edit).SetBackColor(0xFFFFFF, 128);
    form.RefreshChildren();
    EXPECT_EQ(shown().pixel(10, 10), 0xFF84807B) << "border";
    EXPECT_EQ(shown().pixel(70, 30), 0xFF84807B) << "the border pen reaches one past the edit";
    EXPECT_EQ(shown().pixel(40, 20), 0x80FFFFFFu) << "half-transparent back";
    // Counts opaque pixels whose low byte is under 0x60. The border's low byte is 0x7B and the
    // back's is 0xFF, so only text is counted.
    auto darkPixels = [](const gfx::Surface& s) {
        int count = 0;
        for (int y = 0; y < s.height(); ++y)
            for (int x = 0; x < s.width(); ++x)
                count += (s.pixel(x, y) & 0xFF) < 0x60 && (s.pixel(x, y) >> 24) != 0;
        return count;
    };
    EXPECT_EQ(darkPixels(shown()), 0);
    ui::setWindowText(edit, "Hello");
    EXPECT_GT(darkPixels(shown()), 10) << "text recomposes the form, in the text colour";
}

TEST_F(SkinForm, CaretBlinksOnTheClockOverTheLastPicture)
{
    const Window edit = addEdit(10, 10, 60, 20);
    form.RefreshChildren();
    ui::setFocus(edit);
    screen.settle();
    // A copy is kept so this picture stays as it is while the clock moves on.
    const gfx::Surface hidden = shown().clone();
    screen.advance(kCaretPeriodMs);
    const gfx::Surface visible = shown().clone();
    std::vector<ui::Point> changed;
    for (int y = 0; y < hidden.height(); ++y)
        for (int x = 0; x < hidden.width(); ++x)
            if (hidden.pixel(x, y) != visible.pixel(x, y))
                changed.push_back({ x, y });
    // The caret is the only difference between the two pictures.
    ASSERT_EQ(changed.size(), 12u) << "a 1 x 12 line";
    for (const ui::Point& p : changed) {
        EXPECT_EQ(p.x, changed.front().x);
        EXPECT_EQ(visible.pixel(p.x, p.y), 0xFF000000);
    }
    // The caret is centred in the 20-high edit at form y 10: 10 + (20 - 12) / 2 = 14. The row loop
    // below starts at that row.
    EXPECT_EQ(changed.front().y, 10 + (20 - 12) / 2);
    EXPECT_EQ(changed.front().x, 10 + 2) << "before the empty text, inside the edit";

    screen.advance(kCaretPeriodMs);
    EXPECT_EQ(shown().encodePng(), hidden.encodePng()) << "the next tick hides it again";

    // A third period shows the caret again before typing.
    screen.advance(kCaretPeriodMs);
    ASSERT_TRUE(layeredFocus().caretVisible);
    screen.typeText("x");
    EXPECT_EQ(PngEdit(edit).GetText(), "x");
    EXPECT_EQ(shown().encodePng(), ComposeForm(formWindow, ComposeMode::ReturnPicture).encodePng())
        << "typing shows the new picture, without the caret line";
    EXPECT_NE(shown().encodePng(), hidden.encodePng());
    screen.advance(kCaretPeriodMs * 2);
    ASSERT_TRUE(layeredFocus().caretVisible);
    // The caret's x after typing is the text start, 10 + 2, plus the measured width of "x" in this
    // font at size 12. Rows 14 to 25 are the caret's 12 rows.
    const int afterX = 10 + 2 + gfx::Painter::measureText("x", gfx::Font { "宋体", 12 }).x;
    for (int y = 14; y < 26; ++y)
        EXPECT_EQ(shown().pixel(afterX, y), 0xFF000000) << "the caret follows the typed text, row " << y;
    EXPECT_EQ(layeredFocus().focusedEdit, edit);
    // Clearing the focus also clears the layered focus's form.
    ui::setFocus({});
    EXPECT_FALSE(layeredFocus().focusedForm);
    screen.settle();
    // After the focus leaves, three more periods add no presents.
    const int presents = screen.presentCount(formWindow);
    screen.advance(kCaretPeriodMs * 3);
    EXPECT_EQ(screen.presentCount(formWindow), presents) << "no blinking without a focused edit";
    EXPECT_FALSE(layeredFocus().savedComposite.isEmpty()) << "the last picture stays after the focus";
    // Hiding the form drops the saved picture.
    ui::showWindow(formWindow, ui::SW_HIDE);
    EXPECT_TRUE(layeredFocus().savedComposite.isEmpty()) << "but not after its form is hidden";
}

namespace skintest {
namespace {

// Pictures the controls decode from bytes are theirs: they go with the window, and a replaced one
// goes at once; pictures the application stores stay.
TEST_F(SkinTest, DecodedPicturesAreFreedWithTheirWindows)
{
    // These pixels are encoded as PNG bytes, which each SetBackImageBytes or SetImageBytes call
    // decodes anew.
    gfx::Surface pixels(4, 4);
    pixels.clear(kRed);
    const base::ByteSet png = gfx::ImageEncoder::png(pixels);
    // A picture held outside the controls, which must still exist after every round.
    const gfx::ImageHandle stored = picture(4, 4, kGreen);
    const int before = gfx::ImageTable::size();
    // Runs a thousand rounds of create, replace and destroy. The table's size must come back
    // exactly to its starting count, so a single leaked picture fails the test.
    for (int round = 0; round < 1000; ++round) {
        const Window formWindow = parentWindow();
        skin::PngForm form;
        ASSERT_TRUE(form.Attach(formWindow));
        ASSERT_TRUE(form.SetBackImageBytes(png));
        // The second call replaces the picture the first one decoded.
        ASSERT_TRUE(form.SetBackImageBytes(png));
        skin::PngButton button;
        button.Create(formWindow, 0, 0, 20, 20, "b");
        button.SetImageBytes(png, png, png, png);
        // This call passes only the normal picture's bytes.
        button.SetImageBytes(png);
        const Window editWindow = ui::createWindow(0, ui::kEditClass, "", ui::WS_CHILD | ui::WS_VISIBLE, 0, 30, 60, 20, formWindow);
        skin::PngEdit edit;
        ASSERT_TRUE(edit.AttachEdit(editWindow));
        edit.SetBackImageBytes(png);
        // The decoded back is replaced by the stored picture. The stored picture must outlive the
        // window.
        edit.SetBackImage(stored);
        if (round % 2 == 0) // the layered procedures, else the ordinary ones
            form.RefreshChildren();
        // Destroying the form also destroys its children, and each picture they decoded must be
        // freed with them.
        ASSERT_TRUE(ui::destroyWindow(formWindow));
    }
    EXPECT_EQ(gfx::ImageTable::size(), before);
    EXPECT_FALSE(gfx::ImageTable::find(stored).isNull());
}

} // namespace
} // namespace skintest
