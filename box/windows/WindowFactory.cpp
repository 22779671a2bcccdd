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

std::unique_ptr<BoxWindow> makeWindow(BoxShell& shell, std::string_view name)
{
    const WindowTemplate* layout = findWindowTemplate(name);
    if (!layout)
        return nullptr;
    if (name == "MainBar")
        return std::make_unique<MainBar>(shell, *layout);
    for (const auto& [panel, depth] : kPanelDepths)
        if (name == panel)
            return std::make_unique<CategoryPanel>(shell, *layout, depth);
    if (name == "NoticeBubble")
        return std::make_unique<NoticeBubble>(shell, *layout);
    if (name == "CounterPanel")
        return std::make_unique<CounterPanel>(shell, *layout);
    if (name == "ExitPanel" || name == "TrayExitPanel")
        return std::make_unique<ExitPanel>(shell, *layout,
            name == "ExitPanel" ? ExitPanel::Place::BesideBar : ExitPanel::Place::ScreenCorner);
    if (name == "AccountStrip" || name == "AccountCard")
        return std::make_unique<SideStrip>(shell, *layout, SideStrip::Edge::NearTop);
    if (name == "SettingsStrip")
        return std::make_unique<SideStrip>(shell, *layout, SideStrip::Edge::Bottom);
    for (const auto& [web, kind] : kWebWindows)
        if (name == web)
            return std::make_unique<WebWindow>(shell, *layout, kind);
    return std::make_unique<BoxWindow>(shell, *layout);
}

} // namespace box
