#include "box/UpdateCheck.h"

#include "base/ServiceSettings.h"
#include "platform/files/ProgramDirectory.h"
#include "platform/process/ProcessList.h"
#include "platform/ui/Worker.h"
#include "updater/UpdateCheck.h"

namespace box {

bool checkForUpdateIn(const std::string& runDirectory, const std::string& updateBase)
{
    if (!updater::runCheck(updateBase, runDirectory).needsUpdate)
        return false;
    // The updater repeats the check itself and takes no arguments.
    return platform::process::startProgram(runDirectory + "/" + kUpdaterProgramName);
}

void CheckForUpdate()
{
    platform::ui::runInBackground([runDirectory = platform::programDirectory(),
                                      updateBase = base::serviceSetting("update_base")](const platform::ui::Worker::Context&) {
        checkForUpdateIn(runDirectory, updateBase);
    });
}

} // namespace box
