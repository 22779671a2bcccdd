#pragma once
// What both forms of the updater program do around the job: one updater per installation, the job
// without a window, and the outcome as a line and an exit status.
#include "platform/files/FileLock.h"
#include "updater/UpdateJob.h"
#include "updater/UpdateSettings.h"

#include <optional>

namespace updater {

// The lock that makes this the one updater working on `settings.runDirectory`; nothing (with a
// line on standard error) when another holds it or the directory is not writable.
std::optional<platform::files::FileLock> claimInstallation(const UpdateSettings& settings);

// The whole job with its progress on standard error.
UpdateOutcome runHeadless(const UpdateSettings& settings);

// Reports `outcome` on standard error and gives the exit status: 0 when installed or nothing was
// to do, 1 otherwise.
int finish(UpdateOutcome outcome);

} // namespace updater
