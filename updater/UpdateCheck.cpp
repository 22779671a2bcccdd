#include "updater/UpdateCheck.h"

#include "updater/HttpGetter.h"

namespace updater {

CheckOutcome runCheck(HttpGetter& getter, const std::string& updateBase, const std::string& runDirectory)
{
    CheckOutcome outcome;
    outcome.manifestBytes = fetchRemote(getter, updateBase);
    if (outcome.manifestBytes.empty())
        return outcome;
    outcome.remote = readEntry(outcome.manifestBytes);
    if (outcome.remote.version.empty())
        return outcome;
    outcome.needsUpdate = needsUpdate(readLocalEntry(runDirectory).version, outcome.remote.version);
    return outcome;
}

CheckOutcome runCheck(const std::string& updateBase, const std::string& runDirectory)
{
    auto getter = makeCurlGetter();
    return runCheck(*getter, updateBase, runDirectory);
}

} // namespace updater
