#pragma once
// The box's start-up update check: when the vendor publishes a version other than the installed
// one and signs it, the updater program beside the box is started to fetch and install it.
#include <string>

namespace box {

// The updater's file name in the run directory.
inline constexpr const char* kUpdaterProgramName = "update";

// Runs the check against `updateBase` for the box installed in `runDirectory` and, when the
// versions differ and the published release statement verifies under the "update_pubkey" setting,
// starts runDirectory + "/update" without arguments and without waiting.
// True when the updater was started. Blocks on the network: call it off the UI thread.
bool checkForUpdateIn(const std::string& runDirectory, const std::string& updateBase);

// Starts the check on a background worker of the running desktop for the running box (its program
// directory and the "update_base" setting) and returns at once; it reports nothing. The desktop joins
// the worker when it closes. Without a running desktop the check does not start.
void CheckForUpdate();

} // namespace box
