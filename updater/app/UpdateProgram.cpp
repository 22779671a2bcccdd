/*
 * Helpers shared by both updater mains: taking a per-installation lock file, running the job with
 * a console view, and reporting the outcome as text and an exit status.
 */
#include "updater/app/UpdateProgram.h"

#include "updater/app/ConsoleView.h"

#include <cstdio>

namespace updater {

std::optional<platform::files::FileLock> claimInstallation(const UpdateSettings& settings)
{
    // The lock file sits in the run directory, so two updaters on one installation exclude each
    // other.
    auto lock = platform::files::FileLock::tryAcquire(settings.runDirectory + "/update.lock");
    if (!lock)
        std::fprintf(stderr, "update: another updater is running (or the run directory is not writable)\n");
    return lock;
}

UpdateOutcome runHeadless(const UpdateSettings& settings)
{
    ConsoleView view;
    return runUpdate(settings, view);
}

int finish(UpdateOutcome outcome)
{
    std::string_view description = describe(outcome);
    std::fprintf(stderr, "update: %.*s\n", static_cast<int>(description.size()), description.data());
    return outcome == UpdateOutcome::Installed || outcome == UpdateOutcome::NothingToDo ? 0 : 1;
}

} // namespace updater
