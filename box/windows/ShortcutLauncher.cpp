/*
 * Turns a shortcut click or a player step into an opened page. Music entries become player steps;
 * the screenshot entry captures the desktop. Other entries are checked by entryLink, then open in
 * the browser or in their named web window. Every path that opens something first runs
 * PrepareWebWindow for its group.
 */
#include "box/windows/ShortcutLauncher.h"

#include "base/GbkLiteral.h"
#include "box/catalogue/Catalogue.h"
#include "box/catalogue/StationTable.h"
#include "box/shell/BoxShell.h"
#include "box/shell/PaddedNotice.h"
#include "box/windows/ScreenshotDialog.h"
#include "box/windows/WebWindow.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Messaging.h"
#include "platform/ui/Shell.h"

namespace box {
namespace {

namespace ui = platform::ui;

void tellLinkFailed(BoxShell& shell, LinkError error)
{
    shell.ShowNotice(error == LinkError::BadPublisherId ? paddedNotice("推广编号有误，链接未打开"_gbk, 17, 0)
                                                        : paddedNotice("该网站地址未设置，链接未打开"_gbk, 15, 0));
}

// Only the three web-window kinds have a name; browser and screenshot entries return earlier in
// openShortcut, so they never reach here.
std::string_view windowName(EntryOpens opens)
{
    switch (opens) {
    case EntryOpens::PlayerWindow: return "PlayerWindow";
    case EntryOpens::BrowseWindow: return "BrowseWindow";
    case EntryOpens::GameWindow: return "GameWindow";
    case EntryOpens::Browser:
    case EntryOpens::Screenshot: break;
    }
    return {};
}

} // namespace

void showPlayButtonLook(BoxShell& shell, PlayButtonLook look)
{
    BoxWindow* bar = shell.window("MainBar");
    if (!bar || look == PlayButtonLook::Unchanged)
        return;
    if (look == PlayButtonLook::Playing)
        bar->setButtonPictures("按钮8", "mainbar_button8_on.png", "mainbar_button8_on_over.png");
    else
        bar->setButtonPictures("按钮8", "mainbar_button8_normal.png", "mainbar_button8_over.png");
}

namespace {

void playStation(BoxShell& shell, int number)
{
    const StationTable stations;
    const Station& station = stations.station(number);
    shell.state().player.select(number);
    // The share content follows a station only when it has a catalogue entry; otherwise the
    // previous content stays.
    if (station.entry)
        shell.state().share = entryShareContent(*station.entry);
    // The station is already selected in the player state, even when it has no address.
    if (station.address.empty())
        return tellLinkFailed(shell, LinkError::NotConfigured);
    PrepareWebWindow(shell, WebGroup::Music);
    OpenInWebWindow(shell, "PlayerWindow", station.width, station.height, station.address, station.name, false);
}

} // namespace

void openShortcut(BoxShell& shell, const CatalogueEntry& entry)
{
    if (entry.panel == CataloguePanel::Music) {
        // A music shortcut plays the station its number gives and asks for the playing look.
        applyPlayerStep(shell, { PlayerAction::Play, shortcutNumber(entry), PlayButtonLook::Playing });
        return;
    }
    if (entry.opens == EntryOpens::Screenshot) {
        PrepareWebWindow(shell, entry.group);
        return CaptureDesktop(shell);
    }
    const EntryLink link = entryLink(entry);
    if (!link)
        return tellLinkFailed(shell, link.error);
    shell.state().share = entryShareContent(entry);
    PrepareWebWindow(shell, entry.group);
    if (entry.opens == EntryOpens::Browser) {
        ui::openInBrowser(link.address);
        return;
    }
    // The width comes from entryWidth with the screen width; the height is the entry's own.
    OpenInWebWindow(shell, windowName(entry.opens), entryWidth(entry, shell.state().screenWidth), entry.height,
        link.address, entryTitle(entry), entry.maximise);
}

void applyPlayerStep(BoxShell& shell, const PlayerStep& step)
{
    if (step.action == PlayerAction::Play)
        playStation(shell, step.station);
    else if (step.action == PlayerAction::ClosePlayer)
        if (BoxWindow* player = shell.window("PlayerWindow"))
            ui::postMessage(player->handle(), ui::WM_CLOSE);
    // The look is applied whatever the action, so a ClosePlayer step changes the button even with
    // no player window.
    showPlayButtonLook(shell, step.look);
}

} // namespace box
