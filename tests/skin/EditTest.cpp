/*
 * Tests a skinned edit attached to a plain edit window. The fixture creates an 80 x 20 edit at
 * (10, 40) in the parent and attaches it, and the tests read back the stored properties and the
 * drawn pixels. They cover the default back, border and text colours, alpha clamping, and a back
 * picture larger than the edit. They also cover the procedure chosen on a layered form and reading
 * the window text.
 */
#include "skin/ControlProcs.h"
#include "skin/LayeredForm.h"
#include "skin/PngEdit.h"
#include "skin/PngForm.h"
#include "skin/PropertyNames.h"

#include "SkinFixture.h"

using namespace skin;
using namespace skintest;

namespace {

// The default border colour 0x7B8084, with its bytes reversed under full alpha as ToArgb gives it.
constexpr gfx::Argb kBorderGrey = 0xFF84807B;

class SkinEdit : public SkinTest {
protected:
    void SetUp() override
    {
        parent = parentWindow();
        handle = ui::createWindow(0, ui::kEditClass, "", ui::WS_CHILD | ui::WS_VISIBLE, 10, 40, 80, 20, parent);
        ASSERT_TRUE(edit.AttachEdit(handle));
        screen.settle();
    }

    // Coordinates are relative to the edit, so (0, 0) and (79, 19) are its corner pixels.
    gfx::Argb shown(int x, int y) const { return screen.snapshotWindow(handle).pixel(x, y); }

    Window parent;
    Window handle;
    PngEdit edit;
};

} // namespace

TEST_F(SkinEdit, AttachStoresTheDefaultLook)
{
    struct Expected {
        std::string_view property;
        std::int32_t value;
    };
    // The defaults are a white back, black text and a 0x7B8084 border, with both alphas opaque.
    const Expected defaults[] = { { kTypeProperty, kEditType }, { kBackColorProperty, 0xFFFFFF },
        { kBackAlphaProperty, 255 }, { kOrderColorProperty, 0x7B8084 }, { kOrderAlphaProperty, 255 },
        { kTextColorProperty, 0 } };
    for (const auto& d : defaults)
        EXPECT_EQ(edit.GetProperty(d.property), d.value) << d.property;
    EXPECT_EQ(ui::getWindowProcedure(handle), EditProc);
    // The border takes the outer pixels and the inside shows the white back.
    EXPECT_EQ(shown(0, 0), kBorderGrey);
    EXPECT_EQ(shown(79, 19), kBorderGrey);
    EXPECT_EQ(shown(40, 10), 0xFFFFFFFF);
}

TEST_F(SkinEdit, AlphasAreClampedAndKeptWhenNotGiven)
{
    struct Case {
        std::optional<int> given;
        std::int32_t stored;
    };
    // The cases run in order on the same edit: 300 clamps to 255, -5 to 0, and 77 is kept. Then
    // nullopt leaves the 77 from the case before.
    const Case cases[] = { { 300, 255 }, { -5, 0 }, { 77, 77 }, { std::nullopt, 77 } };
    for (const Case& c : cases) {
        // Both setters apply the same clamp, each to its own alpha property.
        edit.SetBackColor(0x123456, c.given);
        EXPECT_EQ(edit.GetProperty(kBackAlphaProperty), c.stored);
        edit.SetOrderColor(0x654321, c.given);
        EXPECT_EQ(edit.GetProperty(kOrderAlphaProperty), c.stored);
    }
}

TEST_F(SkinEdit, ColoursBorderAndTextShow)
{
    edit.SetBackColor(0x00FF00);
    // kNoColor turns the border off.
    edit.SetOrderColor(kNoColor);
    edit.SetTextColor(0x0000FF);
    ui::setWindowText(handle, "WWWW");
    screen.settle();
    EXPECT_EQ(shown(0, 0), kGreen) << "no border: the back colour reaches the edge";
    EXPECT_EQ(shown(78, 18), kGreen);
    int reddish = 0;
    const gfx::Surface pixels = screen.snapshotWindow(handle);
    // Counts pixels whose red channel is above 0x80. The green back has none, so the count comes
    // only from text drawn in 0x0000FF, which is red as a colour reference.
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x)
            reddish += ((pixels.pixel(x, y) >> 16) & 0xFF) > 0x80;
    EXPECT_GT(reddish, 10) << "the text is drawn in the text colour";
}

TEST_F(SkinEdit, LargerBackPictureIsCroppedToTheEdit)
{
    // A 200 x 100 blue picture with a yellow pixel only at its top-left corner, larger than the 80
    // x 20 edit.
    gfx::Surface big(200, 100);
    big.clear(kBlue);
    big.setPixel(0, 0, kYellow);
    const ImageHandle image = gfx::ImageTable::add(gfx::Image::fromSurface(std::move(big)));
    // With no back colour and no border, only the picture shows.
    edit.SetBackColor(kNoColor);
    edit.SetOrderColor(kNoColor);
    edit.SetBackImage(image);
    screen.settle();
    // The picture is drawn from its own top-left without scaling. The mark lands on the edit's
    // first pixel, and the edit's far corner is still plain blue.
    EXPECT_EQ(shown(0, 0), kYellow);
    EXPECT_EQ(shown(79, 19), kBlue);
    // Parent pixel (95, 45) lies just right of the edit, which covers x 10 to 89 in the parent.
    EXPECT_EQ(screen.snapshotWindow(parent).pixel(95, 45), kParentArgb) << "nothing spills past the edit";
    gfx::ImageTable::remove(image);
}

TEST_F(SkinEdit, OnALayeredFormTheEditGetsTheLayeredProcedureAndNoBack)
{
    const Window formWindow = ui::createWindow(0, "SkinTestParent", "", ui::WS_POPUP | ui::WS_VISIBLE, 0, 0, 100, 40);
    PngForm form;
    ASSERT_TRUE(form.Attach(formWindow));
    // Setting this type property marks the window as a layered form. The edit attached after it
    // stores no back colour and gets the layered procedure.
    ui::setProperty(formWindow, kTypeProperty, kLayeredFormType);
    const Window onForm = ui::createWindow(0, ui::kEditClass, "", ui::WS_CHILD | ui::WS_VISIBLE, 5, 5, 60, 20, formWindow);
    PngEdit layered;
    ASSERT_TRUE(layered.AttachEdit(onForm));
    EXPECT_EQ(layered.GetProperty(kBackColorProperty), kNoColor);
    EXPECT_EQ(ui::getWindowProcedure(onForm), LayeredEditProc);
    // On a layered form, the previous procedure is saved under the child property, not under the
    // ordinary one.
    EXPECT_TRUE(ui::hasProperty(onForm, kChildWndProcProperty));
    EXPECT_FALSE(ui::hasProperty(onForm, kWndProcProperty));
}

TEST_F(SkinEdit, GetTextReturnsTheWindowText)
{
    ui::setWindowText(handle, "\xD6\xD0\xCE\xC4 ok"); // GBK
    EXPECT_EQ(edit.GetText(), "\xD6\xD0\xCE\xC4 ok");
    // A PngEdit with no window gives an empty string.
    EXPECT_EQ(PngEdit().GetText(), "");
}
