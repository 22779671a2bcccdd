#pragma once
// The replacement window procedure of skinned windows and its helpers (internal to the skin).
#include "skin/ControlModule.h"

namespace skin {

// Makes the drawn frame behave like a real one: painting from the cache, sizing edges, the banner
// and status bands as a title bar, maximising to the work area, the caption buttons and tab tiles.
LResult SkinProc(Window window, Message message, WParam wParam, LParam lParam);
// Runs the procedure kept in "SmartSkin_WndProc" (the default procedure when none was kept).
LResult CallSkinPrevious(Window window, Message message, WParam wParam, LParam lParam);
// Hover, press and click of the elements under a client point; true when an element claims it.
bool ElementMouse(Window window, Message message, int x, int y);
// Drops the hover and press of every element (the mouse left the window).
void ClearHover(Window window);
// Acts on a click of element `index`: a caption button's command or event, a tab tile's selection.
void ElementClick(Window window, int index);
// Puts the previous procedure back and removes the window's record, renumbering the others.
void Unskin(Window window);

} // namespace skin
