/*
 * Checks the bar's docking geometry with fixed points, mostly on a 1280 x 768 screen. The cases
 * cover when the cursor has left the band where an open panel stays, when it is far right, and
 * which move the dock timer makes. They also cover which bar moves close popups and where the
 * slid-off bar and its popups go. Every helper takes plain points and rectangles, so no window is
 * needed.
 */
#include "box/shell/DockRules.h"

#include <gtest/gtest.h>

using namespace box;

namespace {

// The panel bands are fractions of this height.
constexpr int kScreenHeight = 768;
// The bar docked on a 1280 x 768 screen: 62 x 627 at (0, 75).
const Rect kDocked = Rect::fromSize(0, 75, 62, 627);
// Slid off, only 2 of the bar's 62 columns stay on screen: -60 + 62 = 2.
const Rect kSlidOff = Rect::fromSize(-60, 75, 62, 627);

TEST(DockRules, MusicPanelBandOnA768Screen)
{
    struct Case {
        Point cursor;
        bool closes;
    };
    // On 768, music keeps y 93 to 483 and closes at 92 or 484. At x 65 neither edge closes, while
    // at x 66 the lower edge does.
    const Case cases[] = {
        { { 200, 93 }, false }, { { 200, 483 }, false }, { { 200, 300 }, false },
        { { 200, 92 }, true }, { { 200, 484 }, true }, { { 200, 700 }, true },
        { { 65, 92 }, false }, { { 65, 484 }, false }, { { 66, 484 }, true },
    };
    for (const Case& c : cases)
        EXPECT_EQ(cursorLeftPanelBand(Category::Music, c.cursor, kScreenHeight), c.closes)
            << c.cursor.x << ", " << c.cursor.y;
}

TEST(DockRules, EachPanelHasItsOwnBand)
{
    // Lower and upper edges on 768: 0.20/0.71 -> 153.6/545.28, 0.41/0.92 -> 314.88/706.56.
    EXPECT_TRUE(cursorLeftPanelBand(Category::Video, { 200, 153 }, kScreenHeight));
    EXPECT_FALSE(cursorLeftPanelBand(Category::Video, { 200, 154 }, kScreenHeight));
    EXPECT_FALSE(cursorLeftPanelBand(Category::Video, { 200, 545 }, kScreenHeight));
    EXPECT_TRUE(cursorLeftPanelBand(Category::Video, { 200, 546 }, kScreenHeight));
    EXPECT_TRUE(cursorLeftPanelBand(Category::Games, { 200, 314 }, kScreenHeight));
    EXPECT_FALSE(cursorLeftPanelBand(Category::Games, { 200, 706 }, kScreenHeight));
    EXPECT_TRUE(cursorLeftPanelBand(Category::Games, { 200, 707 }, kScreenHeight));
}

TEST(DockRules, ToleranceCountsAnEdgeOnTheLineAsReached)
{
    // 0.35 x 1000 is 349.99999999999994 in binary; the cursor at 350 is on the edge and closes.
    EXPECT_TRUE(cursorLeftPanelBand(Category::Life, { 200, 350 }, 1000));
    EXPECT_FALSE(cursorLeftPanelBand(Category::Life, { 200, 351 }, 1000));
}

TEST(DockRules, FarRightStartsAt460)
{
    EXPECT_FALSE(cursorFarRight({ 459, 300 }));
    EXPECT_TRUE(cursorFarRight({ 460, 300 }));
}

TEST(DockRules, DockTimerMoves)
{
    struct Case {
        const char* what;
        Point cursor;
        Rect bar;
        bool popupVisible;
        bool pinned;
        DockMove move;
    };
    // A docked bar slides off when the cursor is right of it with nothing open or pinned, or above
    // or below it even with a popup open. A slid-off bar returns only for columns 0 to 2 within
    // rows 75 to 702, both included.
    const Case cases[] = {
        { "right of the bar, nothing open", { 300, 300 }, kDocked, false, false, DockMove::SlideOff },
        { "right of the bar over an open panel", { 300, 300 }, kDocked, true, false, DockMove::Stay },
        { "on the bar", { 30, 300 }, kDocked, false, false, DockMove::Stay },
        { "above the bar", { 30, 74 }, kDocked, true, false, DockMove::SlideOff },
        { "below the bar", { 30, 703 }, kDocked, true, false, DockMove::SlideOff },
        { "pinned", { 300, 300 }, kDocked, false, true, DockMove::Stay },
        { "left edge within the bar", { 2, 75 }, kSlidOff, false, false, DockMove::Return },
        { "left edge at the bar's bottom", { 0, 702 }, kSlidOff, false, false, DockMove::Return },
        { "left edge above the bar", { 0, 74 }, kSlidOff, false, false, DockMove::Stay },
        { "left edge below the bar", { 0, 703 }, kSlidOff, false, false, DockMove::Stay },
        { "three pixels in", { 3, 300 }, kSlidOff, false, false, DockMove::Stay },
    };
    for (const Case& c : cases)
        EXPECT_EQ(dockTimerMove(c.cursor, c.bar, c.popupVisible, c.pinned), c.move) << c.what;
}

TEST(DockRules, MovesOverTheBar)
{
    // By these samples a move closes popups below -20 and strictly between 350 and 500.
    for (int y : { -21, 351, 499 })
        EXPECT_TRUE(barMoveClosesPopups(y)) << y;
    for (int y : { -20, 0, 350, 500 })
        EXPECT_FALSE(barMoveClosesPopups(y)) << y;
}

TEST(DockRules, PlacesBesideTheBar)
{
    EXPECT_EQ(slidOffLeft(62, kSlidOffVisible), -60);
    // A web window leaves 1 column of the bar showing instead of 2.
    EXPECT_EQ(slidOffLeft(62, kSlidOffVisibleForWebWindow), -61);
    // Right against the docked bar (0 + 62), and 40 below its top of 75.
    EXPECT_EQ(besideBar(kDocked, 40), (Point { 62, 115 }));
    // 627 x 0.755 = 473.385, truncated.
    EXPECT_EQ(counterPanelPlace(kSlidOff), (Point { -58, 75 + 473 }));
    // Seven right of and 28 below the docked bar's top-left corner.
    EXPECT_EQ(avatarPlace(kDocked), (Point { 7, 103 }));
    // A strip 65 high ends at the bar's bottom, 75 + 627 = 702.
    EXPECT_EQ(settingsStripPlace(kDocked, 65), (Point { 62, 702 - 65 }));
}

} // namespace
