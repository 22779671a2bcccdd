#pragma once
// The window procedures and painters of image controls in ordinary (not layered) windows.
#include "platform/ui/Painting.h"
#include "skin/ControlModule.h"

namespace skin {

// Installed on the parent of every attached control: paints buttons on custom-draw
// notifications, repaints edits whose text scrolled or changed, and makes typed controls'
// backgrounds transparent (an edit also gets its text colour).
LResult ParentProc(Window window, Message message, WParam wParam, LParam lParam);

// The state machine of an image button: mouse, enable and focus messages set "Zodev_DrawState"
// and repaint the button from its cached background.
LResult ButtonProc(Window window, Message message, WParam wParam, LParam lParam);
// Stores `state` and repaints when it changed (or always with `force`).
void SetDrawState(Window control, int state, bool force);
// Keeps a copy of the pixels under the control (from its paint canvas) as its cached background.
void CaptureBackground(Window control, const platform::ui::Canvas& canvas);
// Draws the cached background and the state picture into `canvas`, or into the window's own
// canvas when none is given. Does nothing before a background was cached.
void PaintButton(Window control, const platform::ui::Canvas* canvas = nullptr);

// An edit in an ordinary window: its frame is painted on WM_NCPAINT and its background erased
// from the copy taken then.
LResult EditProc(Window window, Message message, WParam wParam, LParam lParam);
// Paints back colour, back picture and border over the whole edit and caches its client pixels.
void PaintEditFrame(Window edit);
// Copies the cached background into `canvas` (the client area).
void EraseFromCache(Window edit, const platform::ui::Canvas* canvas);

// Makes `image`, which the window decoded itself for its picture slot `slot`, the window's own:
// it is freed when the slot gets another image of the window's own or when the window goes away.
// Images the application stores stay the application's.
void AdoptImage(Window window, std::string_view slot, ImageHandle image);
// Frees every image the window decoded for itself (when it goes away).
void ReleaseOwnedImages(Window window);

// Replaces the control's cached background ("PngControl_CacheBitmap") with `pixels`.
void ReplaceCache(Window control, platform::gfx::Surface pixels);
// Forgets the cached background kept for a control (when it goes away).
void ReleaseCache(Window control);

// Copies `pixels` into `canvas` with their top-left at `at` (window coordinates), replacing what
// is there within the canvas's clip.
void CopyToCanvas(const platform::ui::Canvas& canvas, const platform::gfx::Surface& pixels, platform::ui::Point at);
// The canvas's pixels inside `area` (window coordinates); transparent where the canvas has none.
platform::gfx::Surface CopyFromCanvas(const platform::ui::Canvas& canvas, const platform::ui::Rect& area);

} // namespace skin
