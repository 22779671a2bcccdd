/*
 * Computes the bar's dock moves, its pop-up closing tests and the places of the windows beside it
 * as plain arithmetic on points and rectangles, with each category's band given as fractions of
 * the screen height.
 */
#include "box/shell/DockRules.h"

namespace box {
namespace {

constexpr double kTolerance = 1e-7;
constexpr int kFarRight = 460;
constexpr int kButtonsRight = 65;

struct Band {
    double lower; // closes at or below this share of the screen height
    double upper; // closes at or above this share
};

Band bandOf(Category category)
{
    switch (category) {
    case Category::Music: return { 0.12, 0.63 };
    case Category::Video: return { 0.20, 0.71 };
    case Category::Shopping: return { 0.28, 0.79 };
    case Category::Life: return { 0.35, 0.87 };
    case Category::Games: return { 0.41, 0.92 };
    }
    // A value outside the five categories gets the whole height, so only y <= 0 or y >= the screen
    // height counts as outside.
    return { 0, 1 };
}

} // namespace

int slidOffLeft(int barWidth, int visible)
{
    // For example, a bar 100 wide with 2 pixels visible gets left -98.
    return -barWidth + visible;
}

DockMove dockTimerMove(Point cursor, const Rect& bar, bool popupVisible, bool pinned)
{
    const bool withinHeight = cursor.y >= bar.top && cursor.y <= bar.top + bar.height();
    // The bar's width stands for its right edge, which holds while docked at left 0. For example,
    // with bar (0, 100)-(60, 500), not pinned and no pop-up, a cursor at (80, 300) gives SlideOff.
    const bool away = (cursor.x > bar.width() && !popupVisible) || !withinHeight;
    if (away && bar.left == 0 && !pinned)
        return DockMove::SlideOff;
    // With the bar slid off to left -58, a cursor at (1, 300) gives Return.
    if (cursor.x <= 2 && withinHeight && bar.left != 0)
        return DockMove::Return;
    return DockMove::Stay;
}

bool cursorFarRight(Point cursor)
{
    return cursor.x >= kFarRight;
}

bool cursorLeftPanelBand(Category category, Point cursor, int screenHeight)
{
    const Band band = bandOf(category);
    const double y = cursor.y;
    // For Music on a 1000-pixel screen the band is 120 to 630: y = 700 at x = 100 closes the
    // panel, while y = 400 keeps it open.
    const bool outside = y >= screenHeight * band.upper - kTolerance || y <= screenHeight * band.lower + kTolerance;
    return outside && cursor.x > kButtonsRight;
}

bool barMoveClosesPopups(int clientY)
{
    // All the bounds are exclusive: y = -20, 350 and 500 keep the pop-ups open.
    return clientY < -20 || (clientY > 350 && clientY < 500);
}

Point besideBar(const Rect& bar, int belowTop)
{
    return { bar.right, bar.top + belowTop };
}

Point counterPanelPlace(const Rect& bar)
{
    // The product is truncated: a height of 300 gives 226.5, so the panel goes 226 below the top.
    return { bar.left + 2, bar.top + static_cast<int>(bar.height() * 0.755) };
}

Point avatarPlace(const Rect& bar)
{
    return { bar.left + 7, bar.top + 28 };
}

Point settingsStripPlace(const Rect& bar, int stripHeight)
{
    return { bar.right, bar.bottom - stripHeight };
}

} // namespace box
