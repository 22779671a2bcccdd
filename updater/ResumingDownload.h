#pragma once
// A download that survives broken connections: a fresh attempt, then attempts that resume from
// what the temporary file holds, with growing pauses, until one reads its answer to the end.
#include "updater/Downloader.h"
#include "updater/UpdateSettings.h"

#include <cstdint>
#include <optional>
#include <string>

namespace updater {

struct DownloadOutcome {
    bool complete { false };                   // an attempt read its answer to the end
    std::optional<std::uint64_t> expectedSize; // the file's full length, when an answer told it
};

// Downloads `address` into `temporaryPath` with at most settings.maxAttempts attempts. Stops early
// when the server refuses the file or the file cannot be written.
DownloadOutcome downloadWithResume(Downloader& downloader, const std::string& address, const std::string& temporaryPath,
    const UpdateSettings& settings);

} // namespace updater
