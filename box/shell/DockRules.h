#pragma once
// The rules that move the bar and close the pop-ups, as plain functions of the cursor and the bar's
// place, so they can be checked without windows. Coordinates are the screen's.
#include "platform/ui/Types.h"

namespace box {

using platform::ui::Point;
using platform::ui::Rect;

// Pixels of the bar left on screen when it slides off: by the dock rules, and when a web window
// is prepared.
inline constexpr int kSlidOffVisible = 2;
inline constexpr int kSlidOffVisibleForWebWindow = 1;

// The bar's left when slid off with `visible` pixels of it showing.
int slidOffLeft(int barWidth, int visible);

enum class DockMove {
    Stay,
    SlideOff, // slide off and hide the strips beside the bar
    Return,   // bring the bar back to left 0
};

// One tick of the dock timer: slide off when the cursor is away (right of the bar with no pop-up
// open, or above or below it) while docked and not pinned; return when the cursor touches the left
// edge within the bar's height while not docked.
DockMove dockTimerMove(Point cursor, const Rect& bar, bool popupVisible, bool pinned);

// Whether the watcher closes every pop-up: the cursor is far to the right (x >= 460).
bool cursorFarRight(Point cursor);

// The category panels in the order the watcher checks them.
enum class Category { Music, Video, Shopping, Life, Games };

// Whether the watcher closes the open panel of `category`: the cursor is right of the bar's
// buttons (x > 65) and above or below the panel's band of the screen height (a tolerance of 1e-7).
bool cursorLeftPanelBand(Category category, Point cursor, int screenHeight);

// Whether a move over the bar (y in its client area) closes the pop-ups: above its top buttons'
// row (y < -20) or over the player controls (350 < y < 500).
bool barMoveClosesPopups(int clientY);

// Places beside the bar, from the bar's screen rectangle.
Point besideBar(const Rect& bar, int belowTop);          // left = bar right, top = bar top + belowTop
Point counterPanelPlace(const Rect& bar);                // bar left + 2, bar top + height x 0.755
Point avatarPlace(const Rect& bar);                      // bar left + 7, bar top + 28
Point settingsStripPlace(const Rect& bar, int stripHeight); // beside, flush with the bar's bottom

} // namespace box
