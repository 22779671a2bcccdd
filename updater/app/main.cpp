// The updater program: started by the box without arguments (any given are ignored), it checks the
// published manifest, downloads and verifies the new program file, replaces the box and restarts it.
// When a display may be there it becomes its windowed form, `update-window` beside it, in the same
// process; otherwise it does the job without the toolkit loaded, reporting on standard error.
#include "platform/process/ProcessList.h"
#include "updater/app/UpdateProgram.h"

#include <cstdlib>
#include <string>

namespace {

bool displayMayOpen()
{
    const char* display = std::getenv("DISPLAY");
    const char* headless = std::getenv("NIMDESK_HEADLESS");
    return display && *display && !(headless && std::string(headless) == "1");
}

} // namespace

int main()
{
    updater::UpdateSettings settings = updater::UpdateSettings::forThisProgram();
    if (settings.runDirectory.empty())
        return 1;
    // Returns only when the windowed form is missing or cannot run.
    if (displayMayOpen())
        platform::process::replaceProgram(settings.runDirectory + "/update-window");
    auto lock = updater::claimInstallation(settings);
    if (!lock)
        return 0;
    return updater::finish(updater::runHeadless(settings));
}
