#pragma once
// The five category panels: their backs and the tiles of their shortcuts.
#include "tools/assetgen/Glyphs.h"
#include "tools/assetgen/Pictures.h"

#include <string_view>
#include <vector>

namespace assetgen {

// How one shortcut's tile looks: a short mark of its site and a small badge of what it opens.
struct ShortcutLook {
    std::string_view mark;
    Glyph badge;
};

// One category panel: the prefix of its file names, its hue, its glyph and its shortcuts in the
// order of the catalogue.
struct PanelLook {
    std::string_view filePrefix;
    double hue;
    Glyph glyph;
    std::vector<ShortcutLook> shortcuts;
};

class PanelPictures {
public:
    // The five panels in the order of the bar's buttons.
    static const std::vector<PanelLook>& panels();
    // A 370 x 333 panel back: dark glass with a tint of the panel's hue in its header.
    static Surface back(const PanelLook& panel);
    // A 56 x 56 shortcut tile in the panel's hue, the `index`th (from 0) of its panel.
    static Surface tile(const PanelLook& panel, int index, ButtonLook look);
};

} // namespace assetgen
