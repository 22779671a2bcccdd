#pragma once
// What the panels' shortcuts and the bar's player buttons open: a page in its web window or the
// browser, a station in the player window, with the play button's look kept in step.
#include "box/catalogue/CatalogueEntry.h"
#include "box/catalogue/StationPlayer.h"

namespace box {

class BoxShell;

// Opens `entry` as a click on its shortcut does: a station is selected and played, other pages
// open in their web window or the browser. A page whose address is not configured, or whose
// publisher id fails its check, opens nothing and the user is told.
void openShortcut(BoxShell& shell, const CatalogueEntry& entry);

// Carries out a step of the bar's player: plays its station, closes the player window, and gives
// the play button the step's look.
void applyPlayerStep(BoxShell& shell, const PlayerStep& step);

// Gives the bar's play button its playing or stopped pictures (nothing for Unchanged).
void showPlayButtonLook(BoxShell& shell, PlayButtonLook look);

} // namespace box
