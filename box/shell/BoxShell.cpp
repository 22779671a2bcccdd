/*
 * Keeps the box's windows in a name-to-handle map. load creates a window from its template and
 * attaches its object, window finds that object through the handle, and destroy takes the name out
 * before destroying the handle. start must run first, so the shared skin resources exist before
 * MainBar and the windows it starts are built; ExitBox and the destructor tear everything down
 * again.
 */
#include "box/shell/BoxShell.h"

#include "base/ServiceSettings.h"
#include "box/shell/AccountSession.h"
#include "box/shell/Quotes.h"
#include "box/windows/BoxWindow.h"
#include "box/windows/WindowTemplate.h"
#include "box/windows/MainBar.h"
#include "box/windows/NoticeBubble.h"
#include "box/windows/WindowFactory.h"
#include "platform/ui/Messaging.h"
#include "platform/ui/Windows.h"
#include "skin/SkinResources.h"

#include <array>

namespace box {

ShellServices shellServicesFromSettings()
{
    ShellServices services;
    services.statsPage = base::serviceSetting("vendor_site") + "/tongji.html";
    services.vendorHome = base::serviceSetting("vendor_home");
    // The tick count at start picks the quote; startUpdateCheck keeps its do-nothing default.
    services.startQuote = [] { return quoteText(pickQuote(platform::ui::tickCount())); };
    services.account = accountSetupFromSettings();
    return services;
}

BoxShell::BoxShell(ShellServices services, PictureSource pictures)
    : m_services(std::move(services))
    , m_pictures(std::move(pictures))
    , m_account(std::make_unique<AccountSession>(*this, m_services.account))
{
}

BoxShell::~BoxShell()
{
    // Windows go before the pictures they borrow.
    while (!m_windows.empty())
        destroy(m_windows.begin()->first);
    // Released only when start created them.
    if (m_madeSkinResources)
        skin::SkinResources::Release();
}

bool BoxShell::start()
{
    // The web windows' frames share these; made once, before any window can ask for them.
    m_madeSkinResources = skin::SkinResources::Create({ m_pictures.bytes("smartskin_frame.png"),
        m_pictures.bytes("smartskin_buttons.bmp"), m_pictures.bytes("nimdesk.ico") });
    return load("MainBar") != nullptr;
}

BoxWindow* BoxShell::load(std::string_view name, platform::ui::Window parent)
{
    const WindowTemplate* layout = findWindowTemplate(name);
    if (!layout)
        return nullptr;
    // Any window already under this name is destroyed first, so a load always replaces it.
    destroy(name);
    const platform::ui::Window created = BoxWindow::create(*layout, parent);
    BoxWindow* object = created ? attachWindowObject(*this, created, *layout) : nullptr;
    if (!object) {
        platform::ui::destroyWindow(created);
        return nullptr;
    }
    // Registered before build, so code that runs during build can already find the window by name.
    m_windows.emplace(std::string(name), created);
    object->build();
    return object;
}

BoxWindow* BoxShell::window(std::string_view name) const
{
    // The transparent comparator lets a string_view be looked up without building a string.
    const auto found = m_windows.find(name);
    return found == m_windows.end() ? nullptr : BoxWindow::of(found->second);
}

void BoxShell::hide(std::string_view name) const
{
    if (BoxWindow* loaded = window(name))
        loaded->hide();
}

void BoxShell::show(std::string_view name) const
{
    if (BoxWindow* loaded = window(name))
        loaded->show();
}

bool BoxShell::isVisible(std::string_view name) const
{
    const BoxWindow* loaded = window(name);
    return loaded && loaded->isVisible();
}

void BoxShell::destroy(std::string_view name)
{
    const auto found = m_windows.find(name);
    if (found == m_windows.end())
        return;
    const platform::ui::Window window = found->second;
    // Erased first, so while the window is being destroyed window(name) already returns null.
    m_windows.erase(found);
    // The window owns its object; one destroyed from inside its own handler goes when that returns.
    platform::ui::destroyWindow(window);
}

void BoxShell::ShowNotice(const base::Text& text)
{
    // With no bubble loaded the notice is dropped.
    if (auto* bubble = dynamic_cast<NoticeBubble*>(window("NoticeBubble")))
        bubble->post(text);
}

void BoxShell::ExitBox()
{
    for (std::string_view name : { "MusicPanel", "ShoppingPanel", "VideoPanel", "LifePanel", "AccountStrip", "AccountCard" })
        hide(name);
    // The bar's timers stop before teardown, so no tick runs against windows that are going.
    if (auto* bar = dynamic_cast<MainBar*>(window("MainBar")))
        bar->stopTimers();
    constexpr std::array kDestroyOrder { "MainBar", "MusicPanel", "ShoppingPanel", "VideoPanel", "LifePanel",
        "PlayerWindow", "BrowseWindow", "MicroblogWindow", "ScreenshotDialog", "GameWindow", "CounterPanel",
        "AccountStrip", "AccountCard", "ExitPanel", "NoticeBubble", "SettingsStrip", "AvatarWindow", "GamesPanel",
        "TrayExitPanel" };
    // Names that are not loaded are skipped by destroy.
    for (std::string_view name : kDestroyOrder)
        destroy(name);
}

} // namespace box
