// Skinned child buttons (drawn from the button sprite with their own hover, press and check) and
// containers painted in the face colour.
#include "platform/ui/Messaging.h"
#include "platform/ui/Windows.h"
#include "skin/PropertyNames.h"
#include "skin/SkinButtons.h"
#include "SmartSkinFixture.h"

namespace skintest {
namespace {

class SkinButtonsTest : public SmartSkinTest {
protected:
    Window child(std::string_view className, std::uint32_t style, int x, int y, int w, int h, Window parent)
    {
        // Every child is visible, with the given style added to WS_CHILD.
        return ui::createWindow(0, className, "", ui::WS_CHILD | ui::WS_VISIBLE | style, x, y, w, h, parent);
    }

    // Whether the 15 x 15 frame at `source` of the button sprite is what the button shows at its
    // top-left (magenta pixels of the sprite show the face colour).
    bool showsFrame(Window button, int sourceX, int sourceY)
    {
        screen.settle();
        const gfx::Surface shown = screen.snapshotWindow(button);
        const gfx::Image sprite = skin::SkinResources::Get()->buttonSprite();
        // The face colour is a colour reference, converted here with full alpha.
        const gfx::Argb face = skin::ToArgb(skin::SkinResources::Get()->faceColour, 255);
        // Returns false at the first pixel that differs, so a single mismatch fails the whole
        // frame.
        for (int y = 0; y < 15; ++y)
            for (int x = 0; x < 15; ++x) {
                const gfx::Argb expected = sprite.frame().pixel(sourceX + x, sourceY + y);
                if (shown.pixel(x, y) != (expected == 0xFFFF00FF ? face : expected))
                    return false;
            }
        return true;
    }
};

TEST_F(SkinButtonsTest, ButtonStylesMapToSkinnedKinds)
{
    const Window window = frameWindow();
    const struct {
        std::uint32_t style;
        int kind; // 0: left alone
    } cases[] = {
        { ui::BS_PUSHBUTTON, skin::kSkinPushButton }, { ui::BS_DEFPUSHBUTTON, skin::kSkinPushButton },
        { ui::BS_AUTOCHECKBOX, skin::kSkinCheckBox }, { ui::BS_AUTOCHECKBOX | ui::BS_PUSHLIKE, skin::kSkinPushButton },
        { ui::BS_RADIOBUTTON, skin::kSkinRadioButton }, { ui::BS_AUTORADIOBUTTON | ui::BS_PUSHLIKE, skin::kSkinPushButton },
        { ui::BS_GROUPBOX, 0 },
    };
    std::vector<Window> buttons;
    // All the buttons share one spot, which is harmless because only properties and styles are
    // checked.
    for (const auto& c : cases)
        buttons.push_back(child(ui::kButtonClass, c.style, 10, 100, 80, 23, window));
    const Window edit = child(ui::kEditClass, 0, 10, 130, 80, 20, window);
    // SkinAllChildren comes before Skin(window) in each test here.
    smartSkin.SkinAllChildren();
    smartSkin.Skin(window);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_EQ(ui::getProperty(buttons[i], skin::kWindowTypeProperty), cases[i].kind) << i;
        // A skinned button becomes owner-drawn. One left alone keeps its own type bits, so the
        // group box stays a group box.
        EXPECT_EQ((ui::getWindowStyle(buttons[i]) & ui::BS_TYPEMASK) == ui::BS_OWNERDRAW, cases[i].kind != 0) << i;
    }
    // The edit gets no skin procedure property.
    EXPECT_FALSE(ui::hasProperty(edit, skin::kSkinWndProcProperty));
}

TEST_F(SkinButtonsTest, ClickingACheckBoxTogglesItAndDrawsTheCheckedFrame)
{
    const Window window = frameWindow();
    smartSkin.SkinAllChildren();
    // These children are created after SkinAllChildren and before Skin(window) skins them.
    const Window check = child(ui::kButtonClass, ui::BS_AUTOCHECKBOX, 20, 120, 120, 15, window);
    const Window disabled = child(ui::kButtonClass, ui::BS_AUTOCHECKBOX, 20, 150, 120, 15, window);
    ui::enableWindow(disabled, false);
    smartSkin.Skin(window);
    // The sprite frames are addressed by position: unchecked normal at (0, 25) and disabled at
    // (45, 25).
    EXPECT_TRUE(showsFrame(check, 0, 25));
    EXPECT_TRUE(showsFrame(disabled, 45, 25));

    // The click toggles the check, which BM_GETCHECK reads back.
    screen.click(centreOf(check));
    EXPECT_EQ(ui::sendMessage(check, ui::BM_GETCHECK), 1);
    EXPECT_TRUE(showsFrame(check, 75, 25)); // checked, under the mouse
    // Point (5, 5) lies off the check box, so the hover ends.
    screen.moveMouse({ 5, 5 });
    EXPECT_TRUE(showsFrame(check, 60, 25)); // checked, normal
    // A second click clears the check.
    screen.click(centreOf(check));
    EXPECT_EQ(ui::sendMessage(check, ui::BM_GETCHECK), 0);
}

TEST_F(SkinButtonsTest, ContainersAndGroupBoxesTakeTheFaceColour)
{
    const Window window = frameWindow();
    // A frame-class container holding the group box.
    const Window page = child(ui::kFrameClass, 0, 3, 81, 394, 190, window);
    const Window group = child(ui::kButtonClass, ui::BS_GROUPBOX, 10, 10, 200, 100, page);
    ui::setWindowText(group, "Group");
    // 0x0000FF as a colour reference is red, which is why kRed is expected inside both the group
    // and the page.
    smartSkin.SetFaceColour(0x0000FF);
    smartSkin.SkinAllChildren();
    smartSkin.Skin(window);
    EXPECT_TRUE(ui::hasProperty(group, skin::kSkinWndProcProperty));
    // Invalidates the whole window with erasing, so the containers repaint in the new face colour.
    ui::invalidateRect(window, nullptr, true);
    screen.settle();
    const gfx::Surface shown = screen.snapshotWindow(group);
    EXPECT_EQ(shown.pixel(100, 60), kRed);
    EXPECT_EQ(screen.snapshotWindow(page).pixel(300, 150), kRed);
    // The frame line runs below the caption.
    EXPECT_NE(shown.pixel(100, shown.height() - 1), kRed);
}

TEST_F(SkinButtonsTest, PushButtonsStretchTheirFrameAroundTheText)
{
    const Window window = frameWindow();
    smartSkin.SkinAllChildren();
    // A 120 x 30 button, wider and taller than its sprite frame.
    const Window push = child(ui::kButtonClass, ui::BS_PUSHBUTTON, 20, 120, 120, 30, window);
    smartSkin.Skin(window);
    screen.settle();
    const gfx::Surface shown = screen.snapshotWindow(push);
    const gfx::Image spriteImage = skin::SkinResources::Get()->buttonSprite();
    const gfx::Surface& sprite = spriteImage.frame();
    // Corners unscaled, the middle stretched from the frame's middle.
    EXPECT_EQ(shown.pixel(1, 1), sprite.pixel(1, 1));
    // Two pixels in from the button's far corner, (118, 28) matches sprite (38, 21). At the top
    // edge, the middle x 60 samples the sprite's x 20.
    EXPECT_EQ(shown.pixel(118, 28), sprite.pixel(38, 21));
    EXPECT_EQ(shown.pixel(60, 2), sprite.pixel(20, 2));
}

} // namespace
} // namespace skintest
