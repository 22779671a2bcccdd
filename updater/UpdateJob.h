#pragma once
// The updater's whole work, run on its worker thread: check, download with resume, install.
#include "updater/UpdateSettings.h"
#include "updater/UpdateView.h"

#include <string_view>

namespace updater {

enum class UpdateOutcome {
    NothingToDo,      // no manifest, no version, or the installed version is the published one
    NameRefused,      // the manifest names a file other than the box program
    ReleaseUntrusted, // no release key, or the statement is unsigned, malformed or not the vendor's
    ReleaseExpired,   // the statement is the vendor's but its expiry has passed
    DownloadFailed,   // no attempt read the file to its end
    WrongFile,        // the file's size or digest is not the signed one
    NotPrepared,      // the swap could not be prepared; nothing was changed
    RolledBack,       // a step after the download failed; the old program is back
    Installed         // the new program is in place and started
};

// A short English description of an outcome, for logs and the console.
std::string_view describe(UpdateOutcome outcome);

// Runs the check and, when it asks for an update the vendor signed, the download and the install.
// Nothing is downloaded for a release that is not trusted. The temporary file is removed whenever
// the file is not installed.
UpdateOutcome runUpdate(const UpdateSettings& settings, UpdateView& view);

} // namespace updater
