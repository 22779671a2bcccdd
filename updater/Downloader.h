#pragma once
// One attempt at downloading a program file into a temporary file, fresh or resumed, with the
// file's SHA-512 digest taken as its bytes are written.
#include "platform/net/HttpStream.h"
#include "updater/Sha512Stream.h"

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
    std::uint64_t wholeSize { 0 };     // the whole file's size as this answer tells it, 0 when unknown
};

struct AttemptOptions {
    platform::net::StreamLimits limits;
    std::optional<std::uint64_t> maxSize; // a file that would grow past this is refused
};

struct AttemptResult {
    bool complete { false };                  // the answer was read to its end and all written
    bool refused { false };                   // the server refused the file or sent another one: retrying cannot help
    bool localFailure { false };              // the file could not be opened or written (a full disk)
    std::optional<std::uint64_t> wholeLength; // the file's full length, when this answer told it
};

class Downloader {
public:
    using ProgressCall = std::function<void(const DownloadProgress&)>;

    // `digest` follows the temporary file: after every attempt it holds the digest of the bytes
    // the file holds.
    Downloader(Sha512Stream& digest, ProgressCall progress);

    // GETs `address` into `filePath`. Fresh (`resume` false, or an empty file, or a file the
    // digest does not follow) the file is created empty and no range is asked; resumed, the
    // request asks for the bytes after those in the file and appends them. A compressed or
    // misplaced partial answer is never appended: the file is emptied for the next attempt to
    // start afresh. A 416 answer to a resume counts as complete (the file may be whole already).
    AttemptResult download(const std::string& address, const std::string& filePath, bool resume, const AttemptOptions& options);

    // The header lines every attempt sends; a resumed one adds the range line.
    static std::vector<std::string> requestHeaders(bool resume, std::uint64_t offset);

private:
    Sha512Stream& m_digest;
    ProgressCall m_progress;
};

} // namespace updater
