#include "box/windows/WindowFactory.h"

#include "box/windows/CategoryPanel.h"
#include "box/windows/CounterPanel.h"
#include "box/windows/ExitPanel.h"
#include "box/windows/MainBar.h"
#include "box/windows/NoticeBubble.h"
#include "box/windows/SideStrip.h"
#include "box/windows/WebWindow.h"

#include <array>
#include <utility>

namespace box {
namespace {

// How far below the bar's top each category panel hangs.
constexpr std::array<std::pair<std::string_view, int>, 5> kPanelDepths { {
    { "MusicPanel", 40 },
    { "VideoPanel", 95 },
    { "ShoppingPanel", 150 },
    { "LifePanel", 205 },
    { "GamesPanel", 255 },
} };

constexpr std::array<std::pair<std::string_view, WebWindowKind>, 4> kWebWindows { {
    { "PlayerWindow", WebWindowKind::Player },
    { "BrowseWindow", WebWindowKind::Browse },
    { "MicroblogWindow", WebWindowKind::Microblog },
    { "GameWindow", WebWindowKind::Game },
} };

} // namespace

BoxWindow* attachWindowObject(BoxShell& shell, Window window, const WindowTemplate& layout)
{
    using Handler = platform::ui::WindowHandler;
    const std::string_view name = layout.name;
    if (name == "MainBar")
        return Handler::attach<MainBar>(window, shell, layout);
    for (const auto& [panel, depth] : kPanelDepths)
        if (name == panel)
            return Handler::attach<CategoryPanel>(window, shell, layout, depth);
    if (name == "NoticeBubble")
        return Handler::attach<NoticeBubble>(window, shell, layout);
    if (name == "CounterPanel")
        return Handler::attach<CounterPanel>(window, shell, layout);
    if (name == "ExitPanel" || name == "TrayExitPanel")
        return Handler::attach<ExitPanel>(window, shell, layout,
            name == "ExitPanel" ? ExitPanel::Place::BesideBar : ExitPanel::Place::ScreenCorner);
    if (name == "AccountStrip" || name == "AccountCard")
        return Handler::attach<SideStrip>(window, shell, layout, SideStrip::Edge::NearTop);
    if (name == "SettingsStrip")
        return Handler::attach<SideStrip>(window, shell, layout, SideStrip::Edge::Bottom);
    for (const auto& [web, kind] : kWebWindows)
        if (name == web)
            return Handler::attach<WebWindow>(window, shell, layout, kind);
    return Handler::attach<BoxWindow>(window, shell, layout);
}

} // namespace box
