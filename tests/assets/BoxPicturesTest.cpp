/*
 * Checks that each built-in picture decodes from the embedded bytes at the exact size of the
 * control or window that shows it. boxPictures builds the expected list, and builtIn decodes a
 * named asset. Further tests check the loading animation and its colours, that the icons are
 * square, and that the cut-out backgrounds use only alpha 0 or 255.
 */
#include "assets/Assets.h"
#include "platform/gfx/Image.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Expected {
    std::string name;
    int width;
    int height;
};

// A button's normal and hover pictures always share one size.
void addPair(std::vector<Expected>& out, const std::string& stem, int width, int height)
{
    out.push_back({ stem + "_normal.png", width, height });
    out.push_back({ stem + "_over.png", width, height });
}

// Every picture the box's windows ask for, at the size of the control or window it fills.
std::vector<Expected> boxPictures()
{
    std::vector<Expected> out = {
        { "mainbar_back.png", 62, 627 },
        { "mainbar_button6_on.png", 20, 18 },
        { "mainbar_button8_on.png", 20, 18 },
        { "mainbar_button8_on_over.png", 20, 18 },
        { "mainbar_button7_normal.png", 60, 60 },
        { "settingsstrip_back.png", 350, 65 },
        { "accountstrip_back.png", 350, 65 },
        { "accountstrip_button1_normal.png", 18, 11 },
        { "accountcard_back.png", 315, 65 },
        { "exitpanel_back.png", 350, 65 },
        { "trayexitpanel_back.png", 350, 65 },
        { "noticebubble_back.png", 350, 38 },
        { "screenshotdialog_back.png", 462, 123 },
        { "avatarwindow_frame.png", 52, 52 },
        { "default_avatar.png", 50, 50 },
        { "playerwindow_loading.gif", 70, 70 },
    };
    // Six 56 by 56 buttons, so twelve entries.
    for (const char* button : { "button1", "button2", "button3", "button4", "button14", "button12" })
        addPair(out, std::string("mainbar_") + button, 56, 56);
    addPair(out, "mainbar_button5", 48, 48);
    for (const char* button : { "button6", "button8", "button9", "button10", "button11", "button13" })
        addPair(out, std::string("mainbar_") + button, 20, 18);
    const struct {
        const char* panel;
        int shortcuts;
    } panels[] = { { "musicpanel", 12 }, { "videopanel", 10 }, { "shoppingpanel", 8 }, { "lifepanel", 12 },
        { "gamespanel", 3 } };
    // Each panel adds a 370 by 333 back picture plus two per shortcut; the music panel with 12
    // shortcuts adds 1 + 24 = 25 entries.
    for (const auto& panel : panels) {
        out.push_back({ std::string(panel.panel) + "_back.png", 370, 333 });
        for (int n = 1; n <= panel.shortcuts; ++n)
            addPair(out, std::string(panel.panel) + "_shortcut" + std::to_string(n), 56, 56);
    }
    const struct {
        const char* button;
        int width;
    } switches[] = { { "button1", 111 }, { "button2", 130 } };
    // Each switch has on and off states, each with a hover picture, so each button gives four
    // pictures 26 high.
    for (const auto& button : switches)
        for (const char* state : { "_on", "_off" }) {
            const std::string stem = std::string("settingsstrip_") + button.button + state;
            out.push_back({ stem + ".png", button.width, 26 });
            out.push_back({ stem + "_over.png", button.width, 26 });
        }
    addPair(out, "settingsstrip_button3", 70, 26);
    addPair(out, "exitpanel_button1", 50, 25);
    addPair(out, "exitpanel_button2", 50, 25);
    return out;
}

platform::gfx::Image builtIn(const std::string& name)
{
    const auto bytes = assets::assetBytes(name);
    return platform::gfx::Image::decode(base::ByteSet(bytes.begin(), bytes.end()));
}

} // namespace

TEST(BoxPictures, EveryPictureDecodesAtItsControlsSize)
{
    for (const Expected& expected : boxPictures()) {
        const platform::gfx::Image image = builtIn(expected.name);
        // Stops at the first picture that does not decode, since measuring a null image would say
        // nothing.
        ASSERT_FALSE(image.isNull()) << expected.name;
        EXPECT_EQ(image.width(), expected.width) << expected.name;
        EXPECT_EQ(image.height(), expected.height) << expected.name;
    }
}

TEST(BoxPictures, LoadingPictureAnimatesAndIconsCarrySmallSizes)
{
    const platform::gfx::Image loading = builtIn("playerwindow_loading.gif");
    // More than one frame with a positive delay means the picture really animates.
    EXPECT_GT(loading.frameCount(), 1);
    EXPECT_GT(loading.frameDelayMs(0), 0);
    // The GIF keeps its drawn colours: a white tile, and the first frame's leading dot (top
    // centre) in the deep accent blue 0x2F86DA, each channel within the palette's rounding.
    EXPECT_EQ(loading.frame(0).pixel(0, 0), 0xFFFFFFFFu);
    const platform::gfx::Argb head = loading.frame(0).pixel(35, 16);
    EXPECT_EQ(head >> 24, 0xFFu);
    for (const auto& [shift, drawn] : { std::pair { 16, 0x2F }, { 8, 0x86 }, { 0, 0xDA } })
        EXPECT_NEAR(static_cast<int>((head >> shift) & 0xFF), drawn, 8) << "channel at bit " << shift;
    // A decoded icon is its largest entry: big enough for the window list, small enough for a tray.
    for (const char* icon : { "nimdesk.ico", "tray.ico" }) {
        const platform::gfx::Image image = builtIn(icon);
        ASSERT_FALSE(image.isNull()) << icon;
        // The icons must be square and at least 32 pixels wide.
        EXPECT_EQ(image.width(), image.height()) << icon;
        EXPECT_GE(image.width(), 32) << icon;
    }
}

TEST(BoxPictures, KeyedWindowsShowNoHalfTransparentEdge)
{
    // The account card and the avatar frame are cut out exactly: a half-transparent pixel there would
    // show as a fringe over the window beneath.
    for (const char* name : { "accountcard_back.png", "avatarwindow_frame.png" }) {
        const platform::gfx::Image image = builtIn(name);
        const platform::gfx::Surface& picture = image.frame();
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const auto alpha = picture.pixel(x, y) >> 24;
                // Stops at the first offending pixel rather than reporting every pixel of a bad
                // picture.
                ASSERT_TRUE(alpha == 0 || alpha == 0xFF) << name << " at " << x << "," << y;
            }
    }
}
