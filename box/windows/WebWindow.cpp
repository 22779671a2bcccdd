/*
 * Runs the four kinds of web window. created() skins the frame by kind and starts the loading
 * animation. open() sizes, centres and shows the window, keeping the loading picture in front
 * while the page navigates. onNotify passes the view's notifications to pageEvent, which swaps the
 * picture for the view on load, remembers status text and decides new-window requests.
 * PrepareWebWindow hides a group's panels before a page opens, and OpenInWebWindow hands the page
 * to an already loaded window.
 */
#include "box/windows/WebWindow.h"

#include "base/Encoding.h"
#include "base/GbkLiteral.h"
#include "box/catalogue/StationTable.h"
#include "box/shell/AccountSession.h"
#include "box/shell/BoxShell.h"
#include "box/windows/ShortcutLauncher.h"
#include "box/windows/MainBar.h"
#include "box/windows/ShareActions.h"
#include "platform/gfx/ImageTable.h"
#include "platform/ui/Messages.h"
#include "platform/ui/MessageData.h"
#include "platform/ui/Messaging.h"
#include "platform/ui/Painting.h"
#include "platform/ui/Shell.h"
#include "platform/ui/Windows.h"
#include "skin/SmartSkin.h"

#include <array>
#include <string>

namespace box {
namespace {

namespace ui = platform::ui;

constexpr std::string_view kView = "互联网浏览器1";
constexpr std::string_view kLoading = "图片框1";
constexpr std::string_view kButton = "按钮1";
constexpr int kFadeSteps = 70;
constexpr std::string_view kLoadingPicture = "playerwindow_loading.gif";

void setSize(Window window, int width, int height)
{
    ui::setWindowPos(window, {}, 0, 0, width, height, ui::SWP_NOMOVE | ui::SWP_NOZORDER | ui::SWP_NOACTIVATE);
}

// The player frame has a 5-pixel banner and no maximise box; browse and game windows get both
// boxes. The microblog window gets neither box and leaves the help and menu buttons unset.
skin::SkinOptions frameOf(WebWindowKind kind)
{
    switch (kind) {
    case WebWindowKind::Player:
        return { .bannerHeight = 5, .statusHeight = 0, .minimizeBox = true, .maximizeBox = false,
            .helpButton = true, .menuButton = true };
    case WebWindowKind::Browse:
    case WebWindowKind::Game:
        return { .bannerHeight = 10, .statusHeight = 0, .minimizeBox = true, .maximizeBox = true,
            .helpButton = true, .menuButton = true };
    case WebWindowKind::Microblog:
        break;
    }
    return { .bannerHeight = 10, .statusHeight = 0, .minimizeBox = false, .maximizeBox = false };
}

// The caption's share buttons are called without context; the program has one shell, and its
// web windows say which it is when they are made.
BoxShell*& sharingShell()
{
    // It is set by created() of each non-microblog window; until then the share buttons do
    // nothing.
    static BoxShell* shell = nullptr;
    return shell;
}

void shareToSina(std::intptr_t, std::intptr_t, std::intptr_t)
{
    if (BoxShell* shell = sharingShell())
        ShareToSina(*shell);
}

void shareToTencent(std::intptr_t, std::intptr_t, std::intptr_t)
{
    if (BoxShell* shell = sharingShell())
        ShareToTencent(*shell);
}

} // namespace

WebWindow::WebWindow(BoxShell& shell, const WindowTemplate& layout, WebWindowKind kind)
    : BoxWindow(shell, layout)
    , m_kind(kind)
{
}

void WebWindow::created()
{
    skin::SmartSkin frame;
    frame.Skin(handle(), frameOf(m_kind));
    frame.SetSkinColour(0);
    // Share pages open in the microblog window, so that window gets no share handlers of its own.
    if (m_kind != WebWindowKind::Microblog) {
        sharingShell() = &shell();
        frame.SetHelpClick(handle(), shareToSina);
        frame.SetMainMenuClick(handle(), shareToTencent);
    }
    // The four windows share one loading animation.
    const platform::gfx::Image loading = platform::gfx::ImageTable::find(shell().pictures().picture(kLoadingPicture));
    ui::sendMessage(control(kLoading), ui::PCM_SETIMAGE, 0, reinterpret_cast<LParam>(&loading));
    ui::sendMessage(control(kLoading), ui::PCM_SETANIMATE, 1);
}

void WebWindow::open(int width, int height, const std::string& address, const base::Text& title, bool maximise)
{
    hide();
    ui::setWindowText(handle(), title);
    setSize(handle(), width, height);
    const ui::Size screen = ui::screenSize();
    // Centred on the screen: an 800 by 600 window on a 1920 by 1080 screen goes to (560, 240).
    moveTo({ (screen.width - width) / 2, (screen.height - height) / 2 });
    // The player leaves 35 pixels of height for its frame, the others 20. A 640 by 480 browse
    // window gets a 630 by 460 view and loading picture.
    const int viewHeight = height - (m_kind == WebWindowKind::Player ? 35 : 20);
    setSize(control(kView), width - 10, viewHeight);
    setSize(control(kLoading), width - 10, viewHeight);
    // The page loads behind the loading picture, in the engine that will show it.
    ui::sendMessage(control(kView), ui::WVM_PREPARE);
    // The player is never maximised, whatever the entry asks.
    ui::showWindow(handle(), maximise && m_kind != WebWindowKind::Player ? ui::SW_MAXIMIZE : ui::SW_SHOW);
    ui::showWindow(control(kLoading), ui::SW_SHOW);
    ui::showWindow(control(kView), ui::SW_HIDE);
    const base::Text target(address);
    ui::sendMessage(control(kView), ui::WVM_NAVIGATE, 0, reinterpret_cast<LParam>(&target));
    // Other kinds keep their button's x but put it 3 pixels from the client top.
    if (m_kind != WebWindowKind::Player) {
        const Rect button = ui::getWindowRect(control(kButton));
        const Point at = ui::screenToClient(handle(), { button.left, button.top });
        ui::moveWindow(control(kButton), at.x, 3, button.width(), button.height());
    }
    if (m_kind == WebWindowKind::Player)
        if (BoxWindow* bar = shell().window("MainBar"))
            bar->setControlText("编辑框2", title);
}

void WebWindow::clicked(std::string_view control)
{
    // Only browse and microblog windows let the button go back in the page.
    if (control == kButton && (m_kind == WebWindowKind::Browse || m_kind == WebWindowKind::Microblog))
        ui::sendMessage(this->control(kView), ui::WVM_GOBACK);
}

WebWindow::Handled WebWindow::onNotify(const platform::ui::NotifyHeader& header, LParam record)
{
    if (header.from != control(kView))
        return {};
    auto* notify = reinterpret_cast<ui::WebViewNotify*>(record);
    // The status-text notification carries its text in text, the others their address; pageEvent's
    // answer is written into cancel.
    notify->cancel = pageEvent(header.code, header.code == ui::WVN_STATUSTEXT ? notify->text : notify->address);
    return 0;
}

void WebWindow::moved()
{
    if (m_kind != WebWindowKind::Player && isVisible())
        fitViewToWindow();
}

WebWindow::Handled WebWindow::onSize(WParam, platform::ui::Size)
{
    moved();
    return {};
}

WebWindow::Handled WebWindow::onClose()
{
    if (m_kind == WebWindowKind::Player) {
        // A station stops with its window; a video does not touch the player.
        const StationTable stations;
        // open() gave a station's window the station's name as its title, so a title matching any
        // station name resets the play button.
        const base::Text title = ui::getWindowText(handle());
        for (int number = 1; number <= StationTable::kCount; ++number)
            if (stations.station(number).name == title)
                showPlayButtonLook(shell(), PlayButtonLook::Stopped);
    }
    fadeOut();
    return {}; // the usual closing destroys the window
}

bool WebWindow::pageEvent(int code, const base::Text& text)
{
    // The microblog window also feeds the sign-in: the account decides whether a navigation is
    // cancelled, and each loaded page is reported to it.
    if (m_kind == WebWindowKind::Microblog) {
        if (code == ui::WVN_NAVIGATING)
            return shell().account().signInNavigating(text);
        if (code == ui::WVN_PAGELOADED)
            shell().account().signInPageShown(text);
    }
    if (code == ui::WVN_PAGELOADED) {
        ui::showWindow(control(kLoading), ui::SW_HIDE);
        ui::showWindow(control(kView), ui::SW_SHOW);
    } else if (code == ui::WVN_STATUSTEXT && keepsStatusText()) {
        // The status text is kept under the window's name; newWindowRequested later opens that
        // address.
        shell().state().rememberedAddresses[std::string(name())] = text;
    } else if (code == ui::WVN_NEWWINDOW) {
        return newWindowRequested();
    }
    return false;
}

bool WebWindow::newWindowRequested()
{
    const auto& remembered = shell().state().rememberedAddresses;
    const auto found = remembered.find(name());
    const base::Text address = found == remembered.end() ? base::Text {} : found->second;
    switch (m_kind) {
    case WebWindowKind::Player:
        // A true answer cancels the engine's new window; the player cancels only when its title
        // equals this one literal.
        return ui::getWindowText(handle()) == "优酷视频"_gbk;
    case WebWindowKind::Browse:
        if (address.find("http://") == base::Text::npos)
            return false;
        ui::openInBrowser(base::gbkToUtf8Lossy(address));
        return true;
    case WebWindowKind::Game:
    case WebWindowKind::Microblog:
        // Game and microblog windows load the remembered address in their own view instead of a
        // new window.
        ui::sendMessage(control(kView), ui::WVM_NAVIGATE, 0, reinterpret_cast<LParam>(&address));
        return true;
    }
    return false;
}

void WebWindow::fitViewToWindow()
{
    const Rect window = rect();
    setSize(control(kView), window.width() - 10, window.height() - 35);
    setSize(control(kLoading), window.width() - 10, window.height() - 35);
}

void WebWindow::fadeOut()
{
    // Alpha steps from 254 down to 185, one per step, with no wait between steps.
    ui::setWindowExStyle(handle(), ui::getWindowExStyle(handle()) | ui::WS_EX_LAYERED);
    for (int i = 1; i <= kFadeSteps; ++i)
        ui::setLayeredWindowAttributes(handle(), 0, static_cast<std::uint8_t>(255 - i), ui::LWA_ALPHA);
}

WebWindow* PrepareWebWindow(BoxShell& shell, WebGroup group)
{
    struct Preparation {
        std::array<std::string_view, 2> hides; // an empty name hides nothing
        bool slidesBar;
        std::string_view window; // empty: the page opens in the browser
    };
    // Each group names the panels to hide, whether the bar slides off, and the window to load.
    // Music, for example, hides MusicPanel, leaves the bar in place and loads PlayerWindow.
    const Preparation preparation = [group]() -> Preparation {
        switch (group) {
        case WebGroup::Video: return { { "VideoPanel" }, true, "PlayerWindow" };
        case WebGroup::Music: return { { "MusicPanel" }, false, "PlayerWindow" };
        case WebGroup::LifeAndShopping: return { { "LifePanel", "ShoppingPanel" }, true, "BrowseWindow" };
        case WebGroup::Games: return { { "GamesPanel", "ShoppingPanel" }, true, "GameWindow" };
        case WebGroup::ShoppingLinks: return { { "ShoppingPanel" }, true, {} };
        case WebGroup::None: break;
        }
        return { {}, false, {} };
    }();
    for (std::string_view panel : preparation.hides)
        if (!panel.empty())
            shell.hide(panel);
    // The bar slides off only while pinned is 0, and only when the MainBar window really is a
    // MainBar.
    if (preparation.slidesBar && shell.state().pinned == 0)
        if (auto* bar = dynamic_cast<MainBar*>(shell.window("MainBar")))
            bar->slideOff(kSlidOffVisibleForWebWindow);
    // Groups with no window, such as ShoppingLinks and None, return null after hiding and sliding.
    if (preparation.window.empty())
        return nullptr;
    return dynamic_cast<WebWindow*>(shell.load(preparation.window));
}

bool OpenInWebWindow(BoxShell& shell, std::string_view window, int width, int height, const std::string& address,
    const base::Text& title, bool maximise)
{
    // Nothing is loaded here: without a loaded WebWindow of that name, nothing opens and the
    // result is false.
    auto* web = dynamic_cast<WebWindow*>(shell.window(window));
    if (!web)
        return false;
    web->open(width, height, address, title, maximise);
    return true;
}

} // namespace box
