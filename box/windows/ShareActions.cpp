/*
 * Opens a share page, built from the share content in the shell's state, in MicroblogWindow,
 * loading that window first when it is not loaded.
 */
#include "box/windows/ShareActions.h"

#include "box/shell/BoxShell.h"
#include "box/windows/BoxWindow.h"
#include "box/windows/WebWindow.h"
#include "platform/ui/Painting.h"
#include "platform/ui/Windows.h"

namespace box {
namespace {

namespace ui = platform::ui;

void openSharePage(BoxShell& shell, const SharePage& page)
{
    BoxWindow* microblog = shell.window("MicroblogWindow");
    if (!microblog)
        microblog = shell.load("MicroblogWindow");
    // If the window cannot be loaded either, the share does nothing.
    if (!microblog)
        return;
    const Window window = microblog->handle();
    // The layered style is set first, since only a layered window takes the alpha.
    ui::setWindowExStyle(window, ui::getWindowExStyle(window) | ui::WS_EX_LAYERED);
    ui::setLayeredWindowAttributes(window, 0, static_cast<std::uint8_t>(kShareWindowOpacity), ui::LWA_ALPHA);
    OpenInWebWindow(shell, "MicroblogWindow", page.width, page.height, page.address, page.title, false);
}

} // namespace

void ShareToSina(BoxShell& shell)
{
    openSharePage(shell, sinaSharePage(shell.state().share));
}

void ShareToTencent(BoxShell& shell)
{
    openSharePage(shell, tencentSharePage(shell.state().share));
}

} // namespace box
