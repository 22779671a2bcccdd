#pragma once
// A download that survives broken connections: a fresh attempt, then attempts that resume from
// what the temporary file holds, with growing pauses, until one reads its answer to the end or the
// download's deadline passes.
#include "updater/Downloader.h"
#include "updater/UpdateSettings.h"

#include <cstdint>
#include <optional>
#include <string>

namespace updater {

struct DownloadOutcome {
    bool complete { false };                   // an attempt read its answer to the end
    std::optional<std::uint64_t> wholeLength;  // the file's full length, from the first answer that told it
};

// Downloads `address` into `temporaryPath` with at most settings.maxAttempts attempts, all of them
// and the pauses between them within settings.downloadDeadlineMs. A file that would grow past
// `maxSize` is refused. Stops early when the server refuses the file or the file cannot be
// written. `downloader`'s digest follows the file.
DownloadOutcome downloadWithResume(Downloader& downloader, const std::string& address, const std::string& temporaryPath,
    std::uint64_t maxSize, const UpdateSettings& settings);

} // namespace updater
