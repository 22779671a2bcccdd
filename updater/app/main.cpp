// The updater program: started by the box without arguments (any given are ignored), it checks the
// published manifest, downloads and verifies the new program file, replaces the box and restarts it.
#include "platform/files/FileLock.h"
#include "updater/HttpGetter.h"
#include "updater/UpdateJob.h"
#include "updater/UpdateSettings.h"
#include "updater/app/ConsoleView.h"

#include <cstdio>
#include <string>

int main()
{
    updater::UpdateSettings settings = updater::UpdateSettings::forThisProgram();
    if (settings.runDirectory.empty())
        return 1;
    // One updater per installation: a second one, started while the first works, leaves at once.
    auto lock = platform::files::FileLock::tryAcquire(settings.runDirectory + "/update.lock");
    if (!lock) {
        std::fprintf(stderr, "update: another updater is running (or the run directory is not writable)\n");
        return 0;
    }
    updater::ConsoleView view;
    auto getter = updater::makeCurlGetter();
    updater::UpdateOutcome outcome = updater::runUpdate(settings, *getter, view);
    std::fprintf(stderr, "update: %.*s\n", static_cast<int>(updater::describe(outcome).size()), updater::describe(outcome).data());
    bool fine = outcome == updater::UpdateOutcome::Installed || outcome == updater::UpdateOutcome::NothingToDo;
    return fine ? 0 : 1;
}
