// nimdesk: the box. Shows its windows on the display (or a virtual screen without one), runs until
// the bar is destroyed by the exit panels.
#include "box/UpdateCheck.h"
#include "box/shell/BoxShell.h"
#include "platform/present/gtk/PresenterChoice.h"
#include "platform/process/MemoryUse.h"
#include "platform/ui/Desktop.h"
#include "skin/LoadDialog.h"

#include <cstdio>

int main()
{
    platform::process::returnLargeBlocksWhenFreed();
    platform::present::gtk::PresenterChoice choice = platform::present::gtk::choosePresenter();
    platform::ui::Desktop desktop(*choice.presenter);
    skin::StartImageSupport();
    box::ShellServices services = box::shellServicesFromSettings();
    services.startUpdateCheck = [] { box::CheckForUpdate(); };
    box::BoxShell shell(std::move(services));
    if (!shell.start()) {
        std::fprintf(stderr, "nimdesk: the bar could not be created\n");
        return 1;
    }
    return choice.presenter->run();
}
