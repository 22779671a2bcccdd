#pragma once
// Where and how the updater works: its run directory, the update directory, the release key, the
// program it may replace, the time bounds of its transfers and the timing of retries and restarts.
#include "platform/net/HttpStream.h"

#include <cstdint>
#include <string>

namespace updater {

struct UpdateSettings {
    std::string runDirectory; // the installed box's directory, without a trailing "/"
    std::string updateBase;   // the update directory's address, ending in "/"
    std::string publicKey;    // the release key: a raw Ed25519 key in Base64; empty refuses every release
    std::string programName { "nimdesk" }; // the only file name a manifest may ask to replace

    platform::net::StreamLimits checkLimits;  // the manifest fetch
    platform::net::StreamLimits fileLimits;   // each attempt at the program file (its deadline is cut
                                              // to what is left of downloadDeadlineMs)
    std::uint64_t downloadDeadlineMs { 3600000 }; // all attempts at the program file together

    std::uint64_t settleMs { 3000 };          // after stopping the box, and before starting the new one
    unsigned maxAttempts { 12 };              // download attempts in all, the first one included
    std::uint64_t firstRetryPauseMs { 250 };  // pause before the first retry, doubled for each next one
    std::uint64_t maxRetryPauseMs { 8000 };   // the longest pause between attempts

    // The running program's directory and the settings: "update_base", "update_pubkey",
    // "box_program_name"; "http_connect_timeout_ms", "http_stall_timeout_ms" and
    // "http_transfer_timeout_ms" (the manifest fetch's whole-transfer bound), "update_download_timeout_ms"
    // (the whole download), each kept within its bounds; "update_wait_ms" for settleMs and
    // "update_retry_pause_ms" for the first retry pause (the longest pause stays 32 times the first).
    static UpdateSettings forThisProgram();
};

} // namespace updater
