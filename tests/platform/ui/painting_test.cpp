// Painting into top-level surfaces, the flush to the presenter, layered looks, regions and snapshots.
#include "UiFixture.h"

#include "platform/gfx/Painter.h"

#include <filesystem>
#include <fstream>

namespace {

// Last pixel the probe read from its canvas; the fixture constructor resets it, since globals
// outlive each test.
platform::gfx::Argb g_seenUnderProbe = 0;
// Counts the probe's WM_PAINT calls, so a test can check that several invalidations merge into a
// single paint.
int g_probePaints = 0;

// Reads what its parent painted beneath it, then paints nothing of its own.
ui::LResult probeProcedure(ui::Window window, ui::Message message, ui::WParam wParam, ui::LParam lParam)
{
    if (message == ui::WM_PAINT) {
        ui::PaintScope scope(window);
        const ui::Canvas& canvas = scope.canvas();
        // Canvas pixels are addressed with the origin added, so this reads one pixel inside the
        // probe; the probe draws nothing, so the value is whatever its parent already put on that
        // surface.
        g_seenUnderProbe = canvas.surface->pixel(canvas.origin.x + 1, canvas.origin.y + 1);
        ++g_probePaints;
        return 0;
    }
    return ui::defWindowProcedure(window, message, wParam, lParam);
}

// ColorRef background of the RedFrame class; kOpaqueRed is the Argb value the tests expect that
// background to read as once painted.
constexpr ui::ColorRef kRed = 0x0000FF;
constexpr platform::gfx::Argb kOpaqueRed = 0xFFFF0000;

} // namespace

class PaintingTest : public UiTest {
protected:
    PaintingTest()
    {
        // RedFrame is registered with a null procedure and kRed as its background, and Probe with
        // probeProcedure.
        ui::registerClass({ "RedFrame", nullptr, 0, ui::Cursor::Arrow, kRed });
        ui::registerClass({ "Probe", &probeProcedure });
        g_probePaints = 0;
        g_seenUnderProbe = 0;
    }

    ui::Window redTopLevel(std::uint32_t exStyle = 0)
    {
        // A 100x80 popup at screen (10,10), so picture point (x,y) is screen point (x+10,y+10);
        // for example (50,40) is (60,50).
        return ui::createWindow(exStyle, "RedFrame", "", ui::WS_POPUP | ui::WS_VISIBLE, 10, 10, 100, 80);
    }
};

TEST_F(PaintingTest, ChildSeesItsParentsPixelsAndTheTopLevelIsPresentedOnce)
{
    const ui::Window top = redTopLevel();
    const ui::Window probe = child(top, "Probe", 20, 20, 30, 30);
    screen.settle();
    // The probe, painted after its parent, must have seen the parent's red, and the top-level must
    // be handed to the presenter exactly once.
    EXPECT_EQ(g_seenUnderProbe, kOpaqueRed);
    EXPECT_EQ(screen.presentCount(top), 1);
    ASSERT_NE(screen.presentedPicture(top), nullptr);
    EXPECT_EQ(screen.presentedPicture(top)->pixel(0, 0), kOpaqueRed);

    // Several invalidations before the loop runs merge into one paint and one present.
    g_probePaints = 0;
    // Three requests: the whole probe with erase, a 5x5 part of it without, and the same part on
    // the top-level; one settle must give one probe paint and move the present count from 1 to 2.
    ui::invalidateRect(probe, nullptr, true);
    const ui::Rect part = ui::Rect::fromSize(0, 0, 5, 5);
    ui::invalidateRect(probe, &part, false);
    ui::invalidateRect(top, &part, true);
    screen.settle();
    EXPECT_EQ(g_probePaints, 1);
    EXPECT_EQ(screen.presentCount(top), 2);
    // Nothing is left invalid, so a second settle must not present again.
    screen.settle();
    EXPECT_EQ(screen.presentCount(top), 2);
}

TEST_F(PaintingTest, HiddenTopLevelsAreNotPresentedUntilShown)
{
    // No WS_VISIBLE, so settling must present nothing.
    const ui::Window top = ui::createWindow(0, "RedFrame", "", ui::WS_POPUP, 10, 10, 100, 80);
    screen.settle();
    EXPECT_EQ(screen.presentCount(top), 0);
    EXPECT_FALSE(screen.isShown(top));
    EXPECT_TRUE(ui::copyWindowPixels(top).isEmpty()) << "no pixels before anything is painted";
    ui::showWindow(top, ui::SW_SHOW);
    screen.settle();
    EXPECT_TRUE(screen.isShown(top));
    EXPECT_EQ(screen.presentCount(top), 1);
    // (99,79) is the last pixel of the 100x80 window, so the background filled the whole picture
    // once shown.
    EXPECT_EQ(ui::copyWindowPixels(top).pixel(99, 79), kOpaqueRed);
}

// A hidden layered window may let its picture go; it shows nothing until it gets the next one.
TEST_F(PaintingTest, AHiddenLayeredWindowsPictureCanBeReleasedAndGivenAgain)
{
    const ui::Window layered = ui::createWindow(ui::WS_EX_LAYERED, "Recorder", "", ui::WS_POPUP | ui::WS_VISIBLE, 50, 50, 10, 10);
    // Builds a 30x20 surface of one colour, bigger than the window's 10x10, so the read at (29,19)
    // shows that the window's pixels take the picture's size.
    const auto pictureOf = [](platform::gfx::Argb colour) {
        platform::gfx::Surface picture(30, 20);
        picture.clear(colour);
        return picture;
    };
    ASSERT_TRUE(ui::updateLayeredWindow(layered, pictureOf(kOpaqueRed)));
    screen.settle();
    // Release is refused while the window is shown, and the picture stays.
    EXPECT_FALSE(ui::releaseLayeredPicture(layered)) << "a shown window keeps its picture";
    EXPECT_EQ(ui::copyWindowPixels(layered).pixel(29, 19), kOpaqueRed);

    ui::showWindow(layered, ui::SW_HIDE);
    // Once hidden, release succeeds and the window holds no pixels at all.
    EXPECT_TRUE(ui::releaseLayeredPicture(layered));
    EXPECT_TRUE(ui::copyWindowPixels(layered).isEmpty());
    const int presents = screen.presentCount(layered);
    // Point (55,55) lies inside the window's rect at (50,50), yet with no picture it must neither
    // be presented nor hit.
    ui::showWindow(layered, ui::SW_SHOWNA);
    screen.settle();
    EXPECT_EQ(screen.presentCount(layered), presents) << "nothing to present without a picture";
    EXPECT_NE(ui::windowFromPoint({ 55, 55 }), layered) << "nothing shown, nothing to hit";

    constexpr platform::gfx::Argb kOpaqueBlue = 0xFF0000FF;
    // A new picture restores both the present (one more than before) and hit testing.
    ASSERT_TRUE(ui::updateLayeredWindow(layered, pictureOf(kOpaqueBlue)));
    screen.settle();
    ASSERT_EQ(screen.presentCount(layered), presents + 1);
    EXPECT_EQ(screen.presentedPicture(layered)->pixel(0, 0), kOpaqueBlue);
    EXPECT_EQ(ui::windowFromPoint({ 55, 55 }), layered);
    const ui::Window painted = redTopLevel(ui::WS_EX_LAYERED);
    // This window is layered but got its pixels from its class painting, not from
    // updateLayeredWindow, so there is nothing to release.
    EXPECT_FALSE(ui::releaseLayeredPicture(painted)) << "only a given picture can be released";
}

TEST_F(PaintingTest, LayeredPictureIsShownAsGivenAndItsClearPixelsLetTheMouseThrough)
{
    const ui::Window below = topLevel(0, 0, 300, 300);
    const ui::Window layered = ui::createWindow(ui::WS_EX_LAYERED, "Recorder", "", ui::WS_POPUP | ui::WS_VISIBLE, 50, 50, 10, 10);
    platform::gfx::Surface picture(40, 20);
    platform::gfx::Painter painter(picture);
    // Writes the colour with its 0x80 alpha into the left 20x20 of the 40x20 picture; the test
    // expects the untouched right half to read 0.
    painter.fillRectReplacing({ 0, 0, 20, 20 }, 0x80102030);
    // The point moves the window to (60,70), and its size comes from the picture, hence the 40x20
    // rect checked next.
    EXPECT_TRUE(ui::updateLayeredWindow(layered, picture, ui::Point { 60, 70 }));
    screen.settle();
    EXPECT_EQ(ui::getWindowRect(layered), ui::Rect::fromSize(60, 70, 40, 20));
    ASSERT_NE(screen.presentedPicture(layered), nullptr);
    // The top byte is alpha; the half-clear pixel must be presented as it was given, not blended.
    EXPECT_EQ(screen.presentedPicture(layered)->pixel(5, 5) >> 24, 0x80u);
    EXPECT_EQ(screen.presentedPicture(layered)->pixel(30, 5), 0u);

    // (65,75) is picture pixel (5,5) with alpha 0x80, so it hits the layered window; (90,75) is
    // pixel (30,5) with alpha 0, so the point falls through to the window below.
    EXPECT_EQ(ui::windowFromPoint({ 65, 75 }), layered);
    EXPECT_EQ(ui::windowFromPoint({ 90, 75 }), below);
    // Only layered windows take a picture.
    EXPECT_FALSE(ui::updateLayeredWindow(below, picture));
}

TEST_F(PaintingTest, ColourKeyOpacityAndRegionShapeThePresentedPicture)
{
    // Each case shapes a fresh layered RedFrame, then checks one picture pixel's alpha and whether
    // the matching screen point hits the window.
    struct Case {
        const char* name;
        std::function<void(ui::Window)> apply;
        ui::Point probe;
        std::uint32_t expectedAlpha;
    };
    const Case cases[] = {
        { "colour key cuts a hole", [](ui::Window w) { ui::setLayeredWindowAttributes(w, kRed, 255, ui::LWA_COLORKEY); }, { 50, 40 }, 0 },
        { "opacity fades everything", [](ui::Window w) { ui::setLayeredWindowAttributes(w, 0, 128, ui::LWA_ALPHA); }, { 50, 40 }, 128 },
        { "region clears the corner", [](ui::Window w) { ui::setWindowRegion(w, ui::Region::roundRectangle({ 0, 0, 101, 81 }, 20, 20)); }, { 0, 0 }, 0 },
        { "region keeps the middle", [](ui::Window w) { ui::setWindowRegion(w, ui::Region::roundRectangle({ 0, 0, 101, 81 }, 20, 20)); }, { 50, 40 }, 255 },
    };
    for (const Case& c : cases) {
        const ui::Window top = redTopLevel(ui::WS_EX_LAYERED);
        c.apply(top);
        screen.settle();
        ASSERT_NE(screen.presentedPicture(top), nullptr) << c.name;
        EXPECT_EQ(screen.presentedPicture(top)->pixel(c.probe.x, c.probe.y) >> 24, c.expectedAlpha) << c.name;
        // A point hits the window only where the presented alpha is nonzero; the 10 offset comes
        // from redTopLevel's position.
        EXPECT_EQ(ui::windowFromPoint({ 10 + c.probe.x, 10 + c.probe.y }) == top, c.expectedAlpha != 0) << c.name;
        // Each case must start from its own window, so this one goes before the next is made.
        ui::destroyWindow(top);
    }
}

TEST_F(PaintingTest, SnapshotsCutChildrenFromTheirTopLevelAndSaveAsPng)
{
    const ui::Window top = redTopLevel();
    // A Frame child at (10,10), 20x15, inside the red top-level.
    const ui::Window inner = child(top, "Frame", 10, 10, 20, 15);
    screen.settle();
    const platform::gfx::Surface shot = screen.snapshotWindow(inner);
    EXPECT_EQ(shot.width(), 20);
    EXPECT_EQ(shot.height(), 15);
    // The snapshot takes the child's own size, and its corner shows the child's pixels rather than
    // its parent's red.
    EXPECT_EQ(shot.pixel(0, 0), 0xFFF0F0F0u);
    const platform::gfx::Surface whole = screen.snapshotScreen();
    EXPECT_EQ(whole.width(), 1280);
    // (10,10) is the top-level's corner on a 1280-wide screen; (5,5) is outside every window and
    // reads as opaque black.
    EXPECT_EQ(whole.pixel(10, 10), kOpaqueRed);
    EXPECT_EQ(whole.pixel(5, 5), 0xFF000000u);

    const auto path = std::filesystem::temp_directory_path() / "nimdesk_ui_snapshot.png";
    ASSERT_TRUE(screen.saveScreenPng(path.string()));
    std::ifstream file(path, std::ios::binary);
    // Zero-filled so a short read compares cleanly; bytes 1 to 3 of the standard PNG signature
    // spell "PNG".
    char signature[8] {};
    file.read(signature, 8);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    std::filesystem::remove(path);
}
