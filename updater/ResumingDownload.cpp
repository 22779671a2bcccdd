#include "updater/ResumingDownload.h"

#include "platform/clock/Clock.h"
#include "platform/files/FileSystem.h"

#include <algorithm>

namespace updater {

DownloadOutcome downloadWithResume(Downloader& downloader, const std::string& address, const std::string& temporaryPath,
    const UpdateSettings& settings)
{
    DownloadOutcome outcome;
    AttemptResult attempt = downloader.download(address, temporaryPath, 0, false);
    outcome.expectedSize = attempt.wholeLength;
    std::uint64_t pause = settings.firstRetryPauseMs;
    for (unsigned made = 1; !attempt.complete && !attempt.refused && !attempt.localFailure && made < settings.maxAttempts; ++made) {
        platform::clock::sleepMs(pause);
        pause = std::min(pause * 2, settings.maxRetryPauseMs);
        std::uint64_t offset = platform::files::fileSize(temporaryPath).value_or(0);
        attempt = downloader.download(address, temporaryPath, offset, true);
        // The first attempt may have failed before the server said how long the file is.
        if (!outcome.expectedSize)
            outcome.expectedSize = attempt.wholeLength;
    }
    outcome.complete = attempt.complete;
    return outcome;
}

} // namespace updater
