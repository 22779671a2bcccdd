/*
 * Runs the docked bar. On creation it records the screen size and settings, loads the counter
 * panel, the avatar and the start windows, sets the tray icon, and starts a dock timer and a
 * panel-watch timer. Hovering a category button shows that one popup panel and hides the rest,
 * while clicks pin the bar, open the exit panel, hide the box or step the player. The dock tick
 * slides the bar off the screen edge or brings it back, and the watch tick closes popups the
 * cursor has left; both rest until something changes when they find nothing to do. When the bar
 * moves, the account strip, card, counter panel and avatar follow it.
 */
#include "box/windows/MainBar.h"

#include "base/GbkLiteral.h"
#include "box/shell/AccountSession.h"
#include "box/shell/BoxShell.h"
#include "box/windows/ShortcutLauncher.h"
#include "platform/gfx/ImageTable.h"
#include "platform/ui/Input.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Messaging.h"
#include "platform/ui/Painting.h"
#include "platform/ui/Shell.h"
#include "platform/ui/Windows.h"
#include "skin/PngButton.h"

#include <array>
#include <utility>

namespace box {
namespace {

namespace ui = platform::ui;

// The windows that hidePopups hides together and anyPopupVisible checks; the exit panels are not
// among them.
constexpr std::array kPopupSet { "MusicPanel", "VideoPanel", "ShoppingPanel", "LifePanel", "GamesPanel", "AccountStrip",
    "AccountCard", "SettingsStrip" };

// The category panels in the watcher's order.
constexpr std::array<std::pair<const char*, Category>, 5> kCategoryPanels { {
    { "MusicPanel", Category::Music },
    { "VideoPanel", Category::Video },
    { "ShoppingPanel", Category::Shopping },
    { "LifePanel", Category::Life },
    { "GamesPanel", Category::Games },
} };

// The category buttons and the panel each opens when the cursor rests on it.
constexpr std::array<std::pair<std::string_view, const char*>, 5> kCategoryButtons { {
    { "按钮1", "MusicPanel" },
    { "按钮3", "VideoPanel" },
    { "按钮2", "ShoppingPanel" },
    { "按钮4", "LifePanel" },
    { "按钮14", "GamesPanel" },
} };

constexpr std::array kFourPanelsAndAccount { "MusicPanel", "ShoppingPanel", "VideoPanel", "LifePanel", "AccountStrip",
    "AccountCard" };

} // namespace

void MainBar::created()
{
    ShellState& state = shell().state();
    const ui::Size screen = ui::screenSize();
    state.screenWidth = screen.width;
    state.screenHeight = screen.height;
    // From here on, settings exist for the counter panel's reminder check.
    state.settings.emplace(SettingsSwitches::forRunningBox());
    shell().services().startUpdateCheck();
    // These two are loaded with the bar's handle, as the account card is later loaded with the
    // strip's handle.
    shell().load("CounterPanel", handle());
    shell().load("AvatarWindow", handle());
    // The mascot button has one picture, also shown while pressed, and no hover picture.
    const ImageHandle mascot = shell().pictures().picture(pictureName(name(), "按钮7", "normal"));
    skin::PngButton(control("按钮7")).SetImages(mascot, 0, mascot);
    recompose();
    // The bar is placed at x 0, 15 pixels below its template top, before it is first shown.
    moveTo({ 0, layout().top + 15 });
    show();
    loadStartWindows();
    const ImageHandle icon = shell().pictures().picture("nimdesk.ico");
    ui::setTrayIcon(handle(), kTrayMessage, platform::gfx::ImageTable::find(icon), "Nimbo盒子，让生活更精彩"_gbk);
    shell().show("CounterPanel");
    const base::Text statsPage(shell().services().statsPage);
    // The page text is passed by its address in the message, so it only has to live through this
    // synchronous send.
    ui::sendMessage(control("互联网浏览器1"), ui::WVM_NAVIGATE, 0, reinterpret_cast<LParam>(&statsPage));
    // The dock timer's first period differs from the later ones; dockTick rearms it with the watch
    // period.
    ui::setTimer(handle(), kDockTimer, kDockFirstPeriodMs);
    ui::setTimer(handle(), kPanelWatchTimer, kWatchPeriodMs);
}

void MainBar::loadStartWindows()
{
    for (std::string_view name : { "MusicPanel", "ShoppingPanel", "VideoPanel", "LifePanel", "AccountStrip" })
        shell().load(name);
    // The account card needs the strip's handle, so it loads after the strip and only if the strip
    // loaded.
    if (BoxWindow* strip = shell().window("AccountStrip"))
        shell().load("AccountCard", strip->handle());
    for (std::string_view name : { "ExitPanel", "NoticeBubble", "SettingsStrip", "GamesPanel", "TrayExitPanel" })
        shell().load(name);
    // A quote notice is shown only when the services provide a start-quote function.
    if (const auto& quote = shell().services().startQuote)
        shell().ShowNotice(quote());
}

void MainBar::stopTimers()
{
    ui::killTimer(handle(), kDockTimer);
}

void MainBar::slideOff(int visible)
{
    // The top stays the same; x comes from slidOffLeft, given the bar's width and the part that
    // stays visible.
    moveTo({ slidOffLeft(rect().width(), visible), rect().top });
}

void MainBar::clicked(std::string_view control)
{
    if (control == "按钮6") {
        togglePin();
    } else if (control == "按钮5") {
        shell().account().userButtonClicked();
    } else if (control == "按钮11") {
        shell().show("ExitPanel");
        // The exit panel replaces the four category panels and the account strip and card; the
        // games panel and the settings strip stay as they are.
        for (std::string_view name : kFourPanelsAndAccount)
            shell().hide(name);
    } else if (control == "按钮13") {
        hideBox();
    } else if (control == "按钮12") {
        ui::openInBrowser(shell().services().vendorHome);
    } else if (control == "按钮8") {
        // Play/stop is told whether the player window is loaded, and applyPlayerStep carries out
        // each returned step.
        applyPlayerStep(shell(), shell().state().player.playStop(shell().isLoaded("PlayerWindow")));
    } else if (control == "按钮9") {
        applyPlayerStep(shell(), shell().state().player.previous());
    } else if (control == "按钮10") {
        applyPlayerStep(shell(), shell().state().player.next());
    }
}

void MainBar::mouseOverControl(std::string_view control)
{
    for (const auto& [button, panel] : kCategoryButtons)
        if (control == button)
            return showOnly(panel);
    // 按钮5 and 按钮12 clear the four panels, the account windows and the exit panel; 按钮12 then shows
    // the settings strip.
    if (control == "按钮5" || control == "按钮12") {
        for (std::string_view name : kFourPanelsAndAccount)
            shell().hide(name);
        shell().hide("ExitPanel");
        if (control == "按钮12")
            shell().show("SettingsStrip");
    }
}

void MainBar::showOnly(std::string_view panel) const
{
    for (std::string_view name : kPopupSet)
        if (name != panel)
            shell().hide(name);
    shell().hide("ExitPanel");
    shell().show(panel);
}

void MainBar::mouseMoved(Point client)
{
    if (barMoveClosesPopups(client.y))
        hidePopups();
}

void MainBar::timer(std::uintptr_t id)
{
    if (id == kDockTimer)
        dockTick();
    else if (id == kPanelWatchTimer)
        panelWatchTick();
}

void MainBar::dockTick()
{
    ui::killTimer(handle(), kDockTimer);
    // The move depends on the cursor, the bar's rect, whether any popup is open and whether the
    // bar is pinned.
    const DockMove move = dockTimerMove(ui::getCursorPos(), rect(), anyPopupVisible(), shell().state().pinned != 0);
    switch (move) {
    case DockMove::SlideOff:
        slideOff(kSlidOffVisible);
        // Sliding off also hides the windows that sit beside the bar.
        for (std::string_view name : { "SettingsStrip", "AccountStrip", "AccountCard" })
            shell().hide(name);
        break;
    case DockMove::Return:
        // Return puts the bar back at x 0, keeping its top, with the bar hidden while it moves.
        hide();
        moveTo({ 0, rect().top });
        show();
        break;
    case DockMove::Stay:
        break;
    }
    // Rearmed with the watch period, also after the longer first or tray-return period.
    ui::setTimer(handle(), kDockTimer, kWatchPeriodMs);
    // A watch that found nothing to do finds the same until the pointer or a window moves: it need
    // not wake the program ten times a second meanwhile.
    if (move == DockMove::Stay)
        ui::restTimerUntilChange(handle(), kDockTimer);
}

void MainBar::panelWatchTick()
{
    ui::killTimer(handle(), kPanelWatchTimer);
    const Point cursor = ui::getCursorPos();
    bool acted = false;
    // Every popup closes together when cursorFarRight holds for the cursor.
    if (anyPopupVisible() && cursorFarRight(cursor)) {
        hidePopups();
        acted = true;
    }
    for (const auto& [panel, category] : kCategoryPanels) {
        // Each visible category panel that the cursor has left closes on its own, and unless the
        // bar is pinned, the bar also slides off.
        if (!shell().isVisible(panel) || !cursorLeftPanelBand(category, cursor, shell().state().screenHeight))
            continue;
        shell().hide(panel);
        if (shell().state().pinned == 0)
            slideOff(kSlidOffVisible);
        acted = true;
    }
    ui::setTimer(handle(), kPanelWatchTimer, kWatchPeriodMs);
    // The timer rests only when neither step acted, as in dockTick.
    if (!acted)
        ui::restTimerUntilChange(handle(), kPanelWatchTimer);
}

void MainBar::togglePin()
{
    int& pinned = shell().state().pinned;
    // pinned is an int flag: 0 becomes 1, and any other value becomes 0.
    pinned = pinned == 0 ? 1 : 0;
    if (pinned)
        setButtonPictures("按钮6", "mainbar_button6_on.png", "mainbar_button6_on.png");
    else
        setButtonPictures("按钮6", pictureName(name(), "按钮6", "normal"), pictureName(name(), "按钮6", "over"));
}

void MainBar::hideBox()
{
    hide();
    for (std::string_view name : { "MusicPanel", "ShoppingPanel", "VideoPanel", "LifePanel", "AccountStrip", "CounterPanel",
             "AccountCard", "ExitPanel", "AvatarWindow" })
        shell().hide(name);
    // Only the dock timer stops; the panel-watch timer keeps running while the box is hidden.
    ui::killTimer(handle(), kDockTimer);
}

void MainBar::trayClicked(Message mouseMessage)
{
    // A right release opens the tray exit panel; only a left release goes on past here.
    if (mouseMessage == ui::WM_RBUTTONUP) {
        shell().show("TrayExitPanel");
        return;
    }
    if (mouseMessage != ui::WM_LBUTTONUP)
        return;
    // A visible bar is brought back to x 0, and a hidden bar is shown together with its avatar and
    // counters.
    if (isVisible()) {
        moveTo({ 0, rect().top });
    } else {
        show();
        shell().show("AvatarWindow");
        shell().show("CounterPanel");
    }
    // In both cases the dock timer restarts with the tray-return period, and dockTick then rearms
    // its usual period.
    ui::setTimer(handle(), kDockTimer, kTrayReturnPeriodMs);
}

bool MainBar::anyPopupVisible() const
{
    for (std::string_view name : kPopupSet)
        if (shell().isVisible(name))
            return true;
    return false;
}

void MainBar::hidePopups() const
{
    for (std::string_view name : kPopupSet)
        shell().hide(name);
}

void MainBar::moved()
{
    // The followers go to places derived from the bar's new rect; moveTo skips any that are
    // already there.
    const Rect bar = rect();
    for (std::string_view name : { "AccountStrip", "AccountCard" })
        if (BoxWindow* strip = shell().window(name))
            strip->moveTo(besideBar(bar, 20));
    if (BoxWindow* counters = shell().window("CounterPanel"))
        counters->moveTo(counterPanelPlace(bar));
    if (BoxWindow* avatar = shell().window("AvatarWindow"))
        avatar->moveTo(avatarPlace(bar));
}

void MainBar::destroyed()
{
    ui::removeTrayIcon(handle());
    // Destroying the bar ends the message loop, so closing the bar ends the program.
    ui::postQuitMessage(0);
}

MainBar::Handled MainBar::onOtherMessage(Message message, WParam, LParam lParam)
{
    // Any other message is left to the usual handling.
    if (message != kTrayMessage)
        return {};
    // The tray message carries the mouse message in lParam.
    trayClicked(static_cast<Message>(lParam));
    return 0;
}

} // namespace box
