/*
 * Runs download attempts against one overall deadline: the first attempt starts fresh, each later
 * one resumes after a pause that doubles up to maxRetryPauseMs, and each attempt's own deadline is
 * cut to the time left.
 */
#include "updater/ResumingDownload.h"

#include "platform/clock/Clock.h"

#include <algorithm>

namespace updater {

DownloadOutcome downloadWithResume(Downloader& downloader, const std::string& address, const std::string& temporaryPath,
    std::uint64_t maxSize, const UpdateSettings& settings)
{
    const std::uint64_t deadline = platform::clock::tickMs() + settings.downloadDeadlineMs;
    auto remainingMs = [deadline] {
        std::uint64_t now = platform::clock::tickMs();
        return now >= deadline ? 0 : deadline - now;
    };
    AttemptOptions options { settings.fileLimits, maxSize };
    DownloadOutcome outcome;
    std::uint64_t pause = settings.firstRetryPauseMs;
    for (unsigned made = 0; made < settings.maxAttempts; ++made) {
        if (made > 0) {
            // The pause never runs past the deadline: a 1000 ms pause with 300 ms left sleeps 300
            // ms, and the check below then ends the loop.
            platform::clock::sleepMs(std::min(pause, remainingMs()));
            pause = std::min(pause * 2, settings.maxRetryPauseMs);
        }
        std::uint64_t left = remainingMs();
        if (left == 0)
            break;
        options.limits.deadlineMs = static_cast<long>(std::min<std::uint64_t>(left, static_cast<std::uint64_t>(settings.fileLimits.deadlineMs)));
        AttemptResult attempt = downloader.download(address, temporaryPath, made > 0, options);
        // Any attempt may be the first to tell the length: an earlier one may have failed unanswered.
        if (!outcome.wholeLength)
            outcome.wholeLength = attempt.wholeLength;
        if (attempt.complete) {
            outcome.complete = true;
            break;
        }
        // A refused file or a local failure ends the loop with no further attempt; any other
        // incomplete attempt goes on to the next one.
        if (attempt.refused || attempt.localFailure)
            break;
    }
    return outcome;
}

} // namespace updater
