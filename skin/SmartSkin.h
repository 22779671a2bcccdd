#pragma once
// The window skin: replaces the frame of a top-level window with a drawn one (banner picture,
// translucent border, icon and glowing title, caption buttons, status bar, size grip, tab strip)
// and makes it behave like a real frame. All state is module-wide or in window properties, so
// every SmartSkin object acts on the same windows; copies are free and release nothing.
#include "base/Text.h"
#include "platform/gfx/Image.h"
#include "platform/ui/MessageData.h"
#include "skin/SkinState.h"

#include <optional>
#include <string>

namespace skin {

// What Skin is told; omitted values take the defaults.
struct SkinOptions {
    std::optional<int> bannerHeight {};  // default 80, at least 26
    std::optional<int> statusHeight {};  // default 26; 0: no status bar
    std::optional<bool> minimizeBox {};  // default: the window's WS_MINIMIZEBOX
    std::optional<bool> maximizeBox {};  // default: the window's WS_MAXIMIZEBOX
    bool helpButton { false };
    bool menuButton { false };
    bool sizable { false };
    int minWidth { 150 };
    int minHeight { 100 };
};

class SmartSkin {
public:
    // Decodes a banner picture from bytes (or a file) and applies it; false, keeping the previous
    // picture, when there is nothing or it does not decode.
    bool LoadSkinImageBytes(const base::ByteSet& bytes);
    bool LoadSkinImageFile(const std::string& path);
    // Takes the banner's size and average colour, fills backgrounds with that colour, repaints all.
    void ApplySkinImage();
    // The colour of a picture seen as a whole (its pixels averaged over black, as a 0x00BBGGRR).
    static platform::ui::ColorRef AverageColour(const platform::gfx::Image& image);
    // Drops the banner picture and fills backgrounds with `colour`; repaints all.
    void SetSkinColour(platform::ui::ColorRef colour);
    // Skins `window` (or, when skinned already, updates its banner and status heights). False for
    // a stale handle.
    bool Skin(Window window, const SkinOptions& options = {});
    // From now on skins the child buttons of every skinned window, these and later ones.
    void SkinAllChildren();
    // Rebuilds and repaints every skinned window.
    void RepaintAll();
    // The status bar's text; false when the window has no status bar.
    bool SetStatusText(Window window, const base::Text& text);
    // Adds a tab tile: `icon` is a 4-byte image handle or an .ico file's bytes (else the default
    // tab icon); `page` becomes the page shown in the client panel while the tile is selected;
    // `onClick` is called on clicks. The first tile ever added is marked selected. False unless
    // the window is skinned.
    bool AddTab(Window window, const base::Text& text, const base::ByteSet& icon, Window page, Routine onClick = nullptr);
    // Selects the tiles with the text (exact) and shows their page; false when none has it.
    bool SelectTab(Window window, const base::Text& text);
    // Removes the first tile with the text and closes up the strip; its page is left as it is.
    bool RemoveTab(Window window, const base::Text& text);
    // Appends an element to a record and returns its 1-based index.
    static int AddElement(WindowRecord& record, int kind, int id, int x, int y, int width, int height,
        const base::Text& text, platform::gfx::ImageHandle icon);
    // The routines called by the help and main-menu caption buttons.
    void SetHelpClick(Window window, Routine routine);
    void SetMainMenuClick(Window window, Routine routine);
    // Lets a skinned window be sized by its edges down to the minimum; false unless skinned.
    bool SetSizable(Window window, int minWidth = 150, int minHeight = 100);
    // The colour of client panels and skinned buttons; kNoColour means the system's face colour.
    void SetFaceColour(platform::ui::ColorRef colour);
    platform::ui::ColorRef GetFaceColour() const;
};

} // namespace skin
