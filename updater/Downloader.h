#pragma once
// One attempt at downloading a program file into a temporary file, fresh or resumed.
#include "updater/HttpGetter.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace updater {

// Bytes handed from the network to the file at a time; a progress report follows each.
inline constexpr std::size_t kDownloadBlockSize = 10240;

struct DownloadProgress {
    std::uint64_t contentLength { 0 }; // Content-Length of this attempt's answer, 0 when none
    std::uint64_t total { 0 };         // bytes in the file so far
    std::uint64_t elapsedMs { 0 };     // since this attempt's answer began (never 0)
    std::uint64_t attemptBytes { 0 };  // bytes this attempt wrote
    std::uint64_t wholeSize { 0 };     // the whole file's size as this answer implies, 0 when unknown
};

struct AttemptResult {
    bool complete { false };                  // the answer was read to its end and all written
    bool refused { false };                   // the server refused the file: retrying cannot help
    bool localFailure { false };              // the file could not be opened or written (a full disk)
    std::optional<std::uint64_t> wholeLength; // the file's full length, from an answer that sent all of it
};

class Downloader {
public:
    using ProgressCall = std::function<void(const DownloadProgress&)>;

    Downloader(HttpGetter& getter, ProgressCall progress);

    // GETs `address` into `filePath`. Without resume the file is created empty; with resume the
    // request asks for the bytes from `offset` on and appends them (a server that answers with the
    // whole file instead starts the file afresh).
    AttemptResult download(const std::string& address, const std::string& filePath, std::uint64_t offset, bool resume);

    // The header lines every attempt sends; a resumed one adds the range line.
    static std::vector<std::string> requestHeaders(bool resume, std::uint64_t offset);

private:
    HttpGetter& m_getter;
    ProgressCall m_progress;
};

} // namespace updater
