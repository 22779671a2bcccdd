/*
 * Fetches the published manifest, reads its entry and compares its version with the installed
 * copy. The release statement is checked only when an update is needed, and each early return
 * leaves needsUpdate false.
 */
#include "updater/UpdateCheck.h"

namespace updater {

CheckOutcome runCheck(const UpdateSettings& settings)
{
    CheckOutcome outcome;
    outcome.manifestBytes = fetchRemote(settings.updateBase, settings.checkLimits);
    if (outcome.manifestBytes.empty())
        return outcome;
    outcome.remote = readEntry(outcome.manifestBytes);
    if (outcome.remote.version.empty())
        return outcome;
    outcome.needsUpdate = needsUpdate(readLocalEntry(settings.runDirectory).version, outcome.remote.version);
    if (outcome.needsUpdate)
        outcome.release = checkRelease(outcome.remote, settings.publicKey, settings.programName, unixNow());
    return outcome;
}

} // namespace updater
