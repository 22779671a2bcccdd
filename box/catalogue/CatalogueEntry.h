#pragma once
// One shortcut of the five category panels, as data the panels, the player and the web windows
// share.
#include <string_view>

namespace box {

enum class CataloguePanel { Music, Video, Life, Shopping, Games };

// Where a shortcut's page opens.
enum class EntryOpens {
    PlayerWindow, // in-app, stations and videos
    BrowseWindow, // in-app, life and shopping pages
    GameWindow,   // in-app, games
    Browser,      // the user's default browser
    Screenshot    // no page: the desktop screenshot dialog
};

// The set of windows made ready before the shortcut opens (what PrepareWebWindow gets).
enum class WebGroup { None, Music, Video, LifeAndShopping, ShoppingLinks, Games };

// The marker width of entries as wide as 0.9 of the screen.
inline constexpr int kNinetyPercentOfScreen = -1;

struct CatalogueEntry {
    CataloguePanel panel;
    std::string_view control; // the template's button name, UTF-8 ("按钮5")
    int row;                  // 1-3 on the panel
    int column;               // 1-4 on the panel
    EntryOpens opens;
    WebGroup group;
    std::string_view title;   // UTF-8; a station's name; empty for browser and screenshot entries
    int width;                // of the web window, or kNinetyPercentOfScreen
    int height;
    bool maximise;
    std::string_view siteKey; // the service setting holding the site's address
    std::string_view path;    // path and query after it; "{key}" stands for that service setting
};

} // namespace box
