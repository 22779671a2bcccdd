#pragma once
// Painting of skinned windows: the off-screen cache with frame, banner, panel, title and elements,
// and the single-element redraws that keep hover and press changes cheap (internal to the skin).
#include "base/Text.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Painter.h"
#include "platform/ui/Painting.h"
#include "skin/SkinState.h"

namespace skin {

// How DrawGlowText places its text: at the point (no layout box), centred in the box, or at the
// box's left and vertically centred.
enum class GlowFormat { None, Centred, Left };

// Rebuilds the cache and back copy of a skinned window for its current size: unless `force`,
// nothing happens when the size is the one last built for. Also lays the caption buttons out from
// the right edge, places the status element and gives the window its rounded region.
void PaintCache(Window window, bool force);
// Draws one element (caption button, tab tile or status text) with `painter`.
void DrawElement(const Element& element, platform::gfx::Painter& painter);
// White text over a dark halo drawn one pixel around it in each direction.
void DrawGlowText(platform::gfx::Painter& painter, const base::Text& text, const platform::gfx::Font& font, int x,
    int y, int width, int height, GlowFormat format);
// Redraws a visible element over the back copy in the cache and puts that part on the window.
void RedrawElement(Window window, int index);
// Shows the restore button and hides maximise while maximised, and the other way round; records
// "Zodev_Maximize". Only for skinned windows with the pair. Repaints nothing.
void UpdateMaxButtons(Window window, bool maximised);
// Puts the cache's 3-pixel strips left and right of the client panel back on the window.
void RepaintSideStrips(Window window);
// Copies `area` (window coordinates) of the cache onto the window now.
void CopyCacheToWindow(Window window, const platform::ui::Rect& area);
// Copies `area` (window coordinates) of the cache into a canvas whose origin is the window's.
void CopyCacheToCanvas(Window window, const platform::ui::Canvas& canvas, const platform::ui::Rect& area);

} // namespace skin
