/*
 * Attaches the right handler object to each freshly created box window, picked only by the
 * template's name. The name is tested in a fixed order: the bar, the category panels from one
 * table, the single windows by name, the two exit panels (one class, two places), then the web
 * windows from a second table. Every handler gets the shell and layout, and some get extra
 * constructor arguments from the tables. A name matched by none of these gets a plain BoxWindow,
 * so a misspelt name still yields a window, only without its behaviour.
 */
#include "box/windows/WindowFactory.h"

#include "box/windows/AccountStrip.h"
#include "box/windows/AvatarWindow.h"
#include "box/windows/CategoryPanel.h"
#include "box/windows/CounterPanel.h"
#include "box/windows/ExitPanel.h"
#include "box/windows/MainBar.h"
#include "box/windows/NoticeBubble.h"
#include "box/windows/ScreenshotDialog.h"
#include "box/windows/SettingsStrip.h"
#include "box/windows/SideStrip.h"
#include "box/windows/WebWindow.h"

#include <array>
#include <utility>

namespace box {
namespace {

// Each category panel: how far below the bar's top it hangs, and whose shortcuts it shows.
struct PanelPlace {
    // Must equal the template's name exactly, or the panel falls through to a plain BoxWindow.
    std::string_view name;
    // Equals the panel's template top less the bar's template top, e.g. MusicPanel 100 − 60 = 40
    // and GamesPanel 315 − 60 = 255.
    int depth;
    CataloguePanel panel;
};
// One row per category panel; all five share the CategoryPanel class and differ only by depth and
// catalogue panel.
constexpr std::array<PanelPlace, 5> kPanels { {
    { "MusicPanel", 40, CataloguePanel::Music },
    { "VideoPanel", 95, CataloguePanel::Video },
    { "ShoppingPanel", 150, CataloguePanel::Shopping },
    { "LifePanel", 205, CataloguePanel::Life },
    { "GamesPanel", 255, CataloguePanel::Games },
} };

// All four names use the same control template; only the kind passed to WebWindow tells them
// apart.
constexpr std::array<std::pair<std::string_view, WebWindowKind>, 4> kWebWindows { {
    { "PlayerWindow", WebWindowKind::Player },
    { "BrowseWindow", WebWindowKind::Browse },
    { "MicroblogWindow", WebWindowKind::Microblog },
    { "GameWindow", WebWindowKind::Game },
} };

} // namespace

// Returns whatever attach returns, so a null from attach passes straight to the caller.
BoxWindow* attachWindowObject(BoxShell& shell, Window window, const WindowTemplate& layout)
{
    using Handler = platform::ui::WindowHandler;
    // Compared exactly and case-sensitively against each name below; the first match wins.
    const std::string_view name = layout.name;
    if (name == "MainBar")
        return Handler::attach<MainBar>(window, shell, layout);
    for (const PanelPlace& place : kPanels)
        if (name == place.name)
            return Handler::attach<CategoryPanel>(window, shell, layout, place.depth, place.panel);
    if (name == "NoticeBubble")
        return Handler::attach<NoticeBubble>(window, shell, layout);
    if (name == "CounterPanel")
        return Handler::attach<CounterPanel>(window, shell, layout);
    // Both names share one template; ExitPanel sits beside the bar, while TrayExitPanel (template
    // at 930, 653) sits in the screen corner.
    if (name == "ExitPanel" || name == "TrayExitPanel")
        return Handler::attach<ExitPanel>(window, shell, layout,
            name == "ExitPanel" ? ExitPanel::Place::BesideBar : ExitPanel::Place::ScreenCorner);
    if (name == "AccountStrip")
        return Handler::attach<AccountStrip>(window, shell, layout);
    if (name == "AvatarWindow")
        return Handler::attach<AvatarWindow>(window, shell, layout);
    if (name == "ScreenshotDialog")
        return Handler::attach<ScreenshotDialog>(window, shell, layout);
    if (name == "AccountCard")
        return Handler::attach<SideStrip>(window, shell, layout);
    if (name == "SettingsStrip")
        return Handler::attach<SettingsStrip>(window, shell, layout);
    for (const auto& [web, kind] : kWebWindows)
        if (name == web)
            return Handler::attach<WebWindow>(window, shell, layout, kind);
    // Any other template name, including ones added later without a case here, gets the base
    // behaviour only.
    return Handler::attach<BoxWindow>(window, shell, layout);
}

} // namespace box
