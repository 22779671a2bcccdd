#pragma once
// Push buttons, check boxes and radio buttons inside skinned windows, owner-drawn from the button
// sprite, and the containers that fill their background with the face colour (internal to the skin).
#include "platform/ui/Painting.h"
#include "skin/ControlModule.h"

namespace skin {

// Values of "Zodev_WindowType".
enum SkinButtonType : int { kSkinPushButton = 5, kSkinCheckBox = 6, kSkinRadioButton = 7 };

// Makes the buttons below `parent` owner-drawn skinned buttons and every other window below it
// (and `parent` itself) a container, unless it already has a skin procedure. Edits are left alone.
void SkinChildren(Window parent);
// Fills its background with the face colour and draws its skinned buttons.
LResult ContainerProc(Window window, Message message, WParam wParam, LParam lParam);
// WM_DRAWITEM of a window holding skinned buttons: draws the button; other items go to `previous`.
LResult DrawItem(Window window, WParam wParam, LParam lParam, WindowProcedure previous);
// Hover, press and check of a skinned button, kept in its properties.
LResult SkinButtonProc(Window window, Message message, WParam wParam, LParam lParam);
// Draws a skinned button into `canvas` (its own pixels), or onto the button now when null.
void DrawSkinButton(Window button, const platform::ui::Canvas* canvas);

} // namespace skin
