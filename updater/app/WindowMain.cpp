// The windowed form of the updater (see main.cpp): its window runs on the main thread while a
// worker thread does the job and posts every window change to it. Without a display it does the
// job as the plain form does.
#include "platform/present/gtk/GtkPresenter.h"
#include "platform/present/gtk/PresenterChoice.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Messaging.h"
#include "updater/app/UpdateProgram.h"
#include "updater/app/UpdateWindow.h"
#include "updater/app/WindowView.h"

#include <thread>

namespace {

updater::UpdateOutcome runWithWindow(const updater::UpdateSettings& settings)
{
    platform::present::gtk::GtkPresenter presenter;
    platform::ui::Desktop desktop(presenter);
    updater::UpdateWindow window;
    updater::WindowView view(window);
    updater::UpdateOutcome outcome = updater::UpdateOutcome::NothingToDo;
    // Every path of the job ends the program: the worker ends the UI loop when it is done.
    std::thread worker([&] {
        outcome = updater::runUpdate(settings, view);
        platform::ui::postWork([] { platform::ui::postQuitMessage(0); });
    });
    presenter.run();
    worker.join();
    return outcome;
}

} // namespace

int main()
{
    updater::UpdateSettings settings = updater::UpdateSettings::forThisProgram();
    if (settings.runDirectory.empty())
        return 1;
    auto lock = updater::claimInstallation(settings);
    if (!lock)
        return 0;
    bool onDisplay = platform::present::gtk::useDisplay();
    return updater::finish(onDisplay ? runWithWindow(settings) : updater::runHeadless(settings));
}
