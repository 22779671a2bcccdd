#pragma once
// Where and how the updater works: its run directory, the update directory, the release key and
// the timing of retries and restarts.
#include <cstdint>
#include <string>

namespace updater {

struct UpdateSettings {
    std::string runDirectory; // the installed box's directory, without a trailing "/"
    std::string updateBase;   // the update directory's address, ending in "/"
    std::string publicKey;    // the release key: a raw Ed25519 key in Base64; empty refuses every file

    std::uint64_t settleMs { 3000 };          // after stopping the box, and before starting the new one
    unsigned maxAttempts { 12 };              // download attempts in all, the first one included
    std::uint64_t firstRetryPauseMs { 250 };  // pause before the first retry, doubled for each next one
    std::uint64_t maxRetryPauseMs { 8000 };   // the longest pause between attempts

    // The running program's directory, the "update_base" and "update_pubkey" settings, and, when
    // they are numbers, "update_wait_ms" for settleMs and "update_retry_pause_ms" for the first
    // retry pause (the longest pause stays 32 times the first).
    static UpdateSettings forThisProgram();
};

} // namespace updater
