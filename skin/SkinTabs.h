#pragma once
// The tab strip in the banner of a skinned window, its pages and the status text (internal to the
// skin; SmartSkin offers them).
#include "base/Text.h"
#include "skin/SkinState.h"

namespace skin {

// Replaces the status element's text and redraws it; false when the window has none.
bool SetStatusText(Window window, const base::Text& text);
// Adds a tile at the strip's next place; see SmartSkin::AddTab.
bool AddTab(Window window, const base::Text& text, const base::ByteSet& icon, Window page, Routine onClick);
// Selects every tile with the text and shows its page; false when no tile has it.
bool SelectTab(Window window, const base::Text& text);
// Removes the first tile with the text and closes up the strip; false when none has it.
bool RemoveTab(Window window, const base::Text& text);
// A click on tile `index`: its routine, then its selection and page.
void TabClick(Window window, int index);
// Fits the selected page into the client panel.
void LayoutPage(Window window);

} // namespace skin
