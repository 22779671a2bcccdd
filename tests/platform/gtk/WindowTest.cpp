/*
 * Tests top-level windows on a real display. Solid layered windows made by showSolidWindow must
 * appear at their rectangles on the captured screen, follow moves and disappear when hidden. A
 * topmost window must stay above later ones, and whole-window alpha must blend with what is below
 * under a compositor. Real pointer and key input from xdotool must reach RecordingClass's
 * procedure as the layer's messages, in client coordinates. Screen checks poll through screenShows
 * or pumpUntil because the display updates asynchronously.
 */
#include "GtkFixture.h"

#include "platform/ui/Input.h"
#include "platform/present/gtk/GtkTopLevel.h"
#include "platform/ui/Painting.h"

#include <gtk/gtk.h>

#include <cstdlib>

using namespace platform;


using GtkWindowTest = GtkFixture;

TEST_F(GtkWindowTest, EachTopLevelShowsItsPictureAtItsPlaceAndFollowsMoves)
{
    const auto screen = presenter().screenSize();
    EXPECT_GT(screen.width, 0);
    EXPECT_GT(screen.height, 0);
    // The layer's screen size agrees with the presenter's.
    EXPECT_EQ(ui::screenSize(), screen);

    const ui::Window red = showSolidWindow(ui::Rect::fromSize(100, 100, 120, 80), 0xFFE02020);
    showSolidWindow(ui::Rect::fromSize(400, 300, 50, 50), 0xFF2040E0);
    EXPECT_TRUE(screenShows({ 160, 140 }, 0xFFE02020));
    // (219, 179) is the last pixel inside the red window: 100 + 120 − 1 and 100 + 80 − 1.
    EXPECT_TRUE(screenShows({ 219, 179 }, 0xFFE02020));
    EXPECT_TRUE(screenShows({ 425, 325 }, 0xFF2040E0));
    // (221, 181) lies outside the red window, and one capture is enough once the inside has shown
    // red.
    EXPECT_FALSE(coloursNear(presenter().captureScreen().pixel(221, 181), 0xFFE02020));

    ui::moveWindow(red, 600, 120, 120, 80);
    // (660, 160) is the middle of the moved window: 600 + 60 and 120 + 40.
    EXPECT_TRUE(screenShows({ 660, 160 }, 0xFFE02020));
    // After the new place shows red, the old place at (110, 110) must not.
    EXPECT_FALSE(coloursNear(presenter().captureScreen().pixel(110, 110), 0xFFE02020));

    ui::showWindow(red, ui::SW_HIDE);
    // Hiding reaches the screen only after some time, so the check polls for up to 3 s.
    EXPECT_TRUE(pumpUntil([&] { return !coloursNear(presenter().captureScreen().pixel(660, 160), 0xFFE02020); }, 3000));
}

// The window shows the layer's pixels as they are now, holds none while hidden, and shows them
// again when it comes back.
TEST_F(GtkWindowTest, AShownWindowDrawsTheLayersPixelsAndAHiddenOneHoldsNone)
{
    const ui::Window window = showSolidWindow(ui::Rect::fromSize(100, 100, 80, 60), 0xFFE02020);
    EXPECT_TRUE(screenShows({ 140, 130 }, 0xFFE02020));
    EXPECT_TRUE(presenter().topLevel(window)->holdsPicture());
    ui::showWindow(window, ui::SW_HIDE);
    // The picture is dropped as soon as the window is hidden, without pumping.
    EXPECT_FALSE(presenter().topLevel(window)->holdsPicture());
    EXPECT_TRUE(pumpUntil([&] { return !coloursNear(presenter().captureScreen().pixel(140, 130), 0xFFE02020); }, 3000));
    // SW_SHOWNA brings the window back with its earlier pixels and no new update.
    ui::showWindow(window, ui::SW_SHOWNA);
    EXPECT_TRUE(screenShows({ 140, 130 }, 0xFFE02020));
    gfx::Surface blue(80, 60);
    blue.clear(0xFF2040E0);
    // A new surface of the same size replaces what the shown window draws.
    ASSERT_TRUE(ui::updateLayeredWindow(window, std::move(blue)));
    EXPECT_TRUE(screenShows({ 140, 130 }, 0xFF2040E0));
}

TEST_F(GtkWindowTest, TopMostWindowStaysAboveOnesShownLater)
{
    SolidWindow topmost;
    topmost.exStyle |= ui::WS_EX_TOPMOST;
    // The green topmost window covers 100..199 and the later blue one covers 150..249, so they
    // overlap at 150..199.
    showSolidWindow(ui::Rect::fromSize(100, 100, 100, 100), 0xFF20C020, topmost);
    pump(100);
    showSolidWindow(ui::Rect::fromSize(150, 150, 100, 100), 0xFF2040E0);
    EXPECT_TRUE(screenShows({ 225, 225 }, 0xFF2040E0));
    // (225, 225) is blue only; (175, 175) lies in the overlap, where the topmost green must stay
    // above.
    EXPECT_TRUE(screenShows({ 175, 175 }, 0xFF20C020));
}

TEST_F(GtkWindowTest, WholeWindowOpacityBlendsWithWhatIsBelow)
{
    // Without a compositor the window's alpha is not applied on screen, so the test skips.
    if (!gdk_screen_is_composited(gdk_screen_get_default()))
        GTEST_SKIP() << "no compositor: alpha cannot show";
    showSolidWindow(ui::Rect::fromSize(300, 300, 100, 100), 0xFFFFFFFF);
    pump(100);
    SolidWindow halfSeen;
    halfSeen.alpha = 128;
    showSolidWindow(ui::Rect::fromSize(300, 300, 100, 100), 0xFF0000FF, halfSeen);
    // Blue at alpha 128 over white: red and green are 255 × (1 − 128/255) ≈ 127 = 0x7F, and blue
    // stays 255.
    EXPECT_TRUE(screenShows({ 350, 350 }, 0xFF7F7FFF));
}

TEST_F(GtkWindowTest, PointerMovesAnywhereAreSeenAndWakeATimerThatRests)
{
    const ui::Window window = showSolidWindow(ui::Rect::fromSize(300, 200, 200, 100), 0xFF808080);
    int ticks = 0;
    ui::setTimer(window, 1, 50, [&](ui::Window rested, ui::Message, std::uintptr_t id, std::uint32_t) {
        ++ticks;
        // After its first tick the timer rests until something changes; the moves below must count
        // as such a change.
        ui::restTimerUntilChange(rested, id);
    });
    ASSERT_TRUE(pumpUntil([&] { return ticks == 1; }));
    // The pointer is expected to start at (1270, 760).
    EXPECT_EQ(ui::getCursorPos(), (ui::Point { 1270, 760 }));
    pump(300);
    // While resting, the timer does not tick again.
    EXPECT_EQ(ticks, 1);

    const struct {
        const char* move;
        ui::Point seen;
    } moves[] = {
        { "mousemove_relative -- -100 -100", { 1170, 660 } }, // a device, over no window of ours
        { "mousemove 400 250", { 400, 250 } },                // warped into our window
        { "mousemove 900 600", { 900, 600 } },                // and out of it
    };
    for (const auto& move : moves) {
        SCOPED_TRACE(move.move);
        const int before = ticks;
        xdotool(move.move);
        // Each move, over one of our windows or not, wakes the resting timer exactly once.
        ASSERT_TRUE(pumpUntil([&] { return ticks == before + 1; }));
        EXPECT_EQ(ui::getCursorPos(), move.seen);
    }
}

TEST_F(GtkWindowTest, MouseAndKeyboardArriveAsTheLayersMessages)
{
    const ui::Window window = showSolidWindow(ui::Rect::fromSize(300, 200, 200, 100), 0xFF808080);
    ASSERT_TRUE(screenShows({ 400, 250 }, 0xFF808080));

    xdotool("mousemove 350 250");
    ASSERT_TRUE(pumpUntil([] { return RecordingClass::find(ui::WM_MOUSEMOVE) != nullptr; }));
    // lParam holds client coordinates: (350 − 300, 250 − 200) = (50, 50).
    EXPECT_EQ(ui::pointFromLParam(RecordingClass::seen().back().lParam), (ui::Point { 50, 50 }));
    EXPECT_EQ(presenter().cursorPosition(), (ui::Point { 350, 250 }));
    EXPECT_EQ(ui::getCursorPos(), (ui::Point { 350, 250 }));

    const struct {
        const char* input;
        ui::Message expected;
    } clicks[] = {
        { "click 1", ui::WM_LBUTTONUP },
        { "click 3", ui::WM_RBUTTONUP },
        { "click --repeat 2 --delay 80 1", ui::WM_LBUTTONDBLCLK },
    };
    for (const auto& click : clicks) {
        // Cleared for each click, so find sees only this click's messages.
        RecordingClass::reset();
        xdotool(click.input);
        // Two clicks 80 ms apart must produce WM_LBUTTONDBLCLK.
        ASSERT_TRUE(pumpUntil([&] { return RecordingClass::find(click.expected) != nullptr; })) << click.input;
        EXPECT_EQ(ui::pointFromLParam(RecordingClass::find(click.expected)->lParam), (ui::Point { 50, 50 })) << click.input;
    }
    // The double click's button-down was recorded after the last reset.
    EXPECT_NE(RecordingClass::find(ui::WM_LBUTTONDOWN), nullptr);

    RecordingClass::reset();
    xdotool("type --delay 30 ab");
    ASSERT_TRUE(pumpUntil([] {
        int chars = 0;
        for (const auto& seen : RecordingClass::seen())
            chars += seen.message == ui::WM_CHAR;
        // Waiting for both characters ensures the key-down for 'a' has already been recorded.
        return chars == 2;
    }));
    ASSERT_NE(RecordingClass::find(ui::WM_KEYDOWN), nullptr);
    // The key-down carries the upper-case key code 'A', while the character message carries 'a'.
    EXPECT_EQ(RecordingClass::find(ui::WM_KEYDOWN)->wParam, static_cast<ui::WParam>('A'));
    EXPECT_EQ(RecordingClass::find(ui::WM_CHAR)->wParam, static_cast<ui::WParam>('a'));

    RecordingClass::reset();
    xdotool("key BackSpace");
    ASSERT_TRUE(pumpUntil([] { return RecordingClass::find(ui::WM_KEYDOWN) != nullptr; }));
    EXPECT_EQ(RecordingClass::find(ui::WM_KEYDOWN)->wParam, ui::VK_BACK);

    // Text an input method commits arrives as GBK double-byte characters.
    RecordingClass::reset();
    // The commit is emitted on the window's input method as an input method would. Two committed
    // characters must give exactly two messages, each with one GBK double-byte code in wParam.
    g_signal_emit_by_name(presenter().topLevel(window)->inputMethod(), "commit", "盒子");
    ASSERT_TRUE(pumpUntil([] { return RecordingClass::seen().size() >= 2; }));
    ASSERT_EQ(RecordingClass::seen().size(), 2u);
    EXPECT_EQ(RecordingClass::seen()[0].message, ui::WM_IME_CHAR);
    EXPECT_EQ(RecordingClass::seen()[0].wParam, static_cast<ui::WParam>(0xBAD0));
    EXPECT_EQ(RecordingClass::seen()[1].wParam, static_cast<ui::WParam>(0xD7D3));

    RecordingClass::reset();
    // WM_MOUSELEAVE is asked for, then the pointer moves to (10, 10), outside the window at
    // 300..499 by 200..299.
    ui::trackMouseEvent(window, ui::TME_LEAVE);
    xdotool("mousemove 10 10");
    EXPECT_TRUE(pumpUntil([] { return RecordingClass::find(ui::WM_MOUSELEAVE) != nullptr; }));
}
