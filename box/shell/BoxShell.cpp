#include "box/shell/BoxShell.h"

#include "base/ServiceSettings.h"
#include "box/windows/BoxWindow.h"
#include "box/windows/MainBar.h"
#include "box/windows/NoticeBubble.h"
#include "box/windows/WindowFactory.h"
#include "platform/ui/Messaging.h"
#include "platform/ui/Windows.h"

#include <array>

namespace box {

ShellServices shellServicesFromSettings()
{
    ShellServices services;
    services.statsPage = base::serviceSetting("vendor_site") + "/tongji.html";
    services.vendorHome = base::serviceSetting("vendor_home");
    return services;
}

BoxShell::BoxShell(ShellServices services, PictureSource pictures)
    : m_services(std::move(services))
    , m_pictures(std::move(pictures))
{
}

BoxShell::~BoxShell()
{
    // Windows go before the pictures they borrow.
    m_windows.clear();
}

bool BoxShell::start()
{
    return load("MainBar") != nullptr;
}

BoxWindow* BoxShell::load(std::string_view name, platform::ui::Window parent)
{
    std::unique_ptr<BoxWindow> created = makeWindow(*this, name);
    if (!created)
        return nullptr;
    destroy(name);
    BoxWindow* raw = created.get();
    m_windows[std::string(name)] = std::move(created);
    if (!raw->load(parent)) {
        destroy(name);
        return nullptr;
    }
    return raw;
}

BoxWindow* BoxShell::window(std::string_view name) const
{
    const auto found = m_windows.find(name);
    return found != m_windows.end() && found->second->isAlive() ? found->second.get() : nullptr;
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
    std::shared_ptr<BoxWindow> retired = std::move(found->second);
    m_windows.erase(found);
    if (retired->isAlive())
        platform::ui::destroyWindow(retired->handle());
    // The object may be running the handler that destroyed it: it goes once that has returned.
    platform::ui::postWork([retired] { });
}

void BoxShell::ShowNotice(const base::Text& text)
{
    if (auto* bubble = dynamic_cast<NoticeBubble*>(window("NoticeBubble")))
        bubble->post(text);
}

void BoxShell::ExitBox()
{
    for (std::string_view name : { "MusicPanel", "ShoppingPanel", "VideoPanel", "LifePanel", "AccountStrip", "AccountCard" })
        hide(name);
    if (auto* bar = dynamic_cast<MainBar*>(window("MainBar")))
        bar->stopTimers();
    constexpr std::array kDestroyOrder { "MainBar", "MusicPanel", "ShoppingPanel", "VideoPanel", "LifePanel",
        "PlayerWindow", "BrowseWindow", "MicroblogWindow", "ScreenshotDialog", "GameWindow", "CounterPanel",
        "AccountStrip", "AccountCard", "ExitPanel", "NoticeBubble", "SettingsStrip", "AvatarWindow", "GamesPanel",
        "TrayExitPanel" };
    for (std::string_view name : kDestroyOrder)
        destroy(name);
}

} // namespace box
