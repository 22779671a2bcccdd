#include "box/UpdateCheck.h"

#include "base/ServiceSettings.h"
#include "platform/files/ProgramDirectory.h"
#include "platform/process/ProcessList.h"
#include "platform/ui/Worker.h"
#include "updater/UpdateCheck.h"

namespace box {

bool checkForUpdateIn(const std::string& runDirectory, const std::string& updateBase)
{
    updater::UpdateSettings settings = updater::UpdateSettings::forThisProgram();
    settings.runDirectory = runDirectory;
    settings.updateBase = updateBase;
    // An unsigned, tampered or expired release would only make the updater download and refuse it.
    if (!updater::runCheck(settings).trustedUpdate())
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
