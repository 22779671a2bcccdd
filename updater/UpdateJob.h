#pragma once
// The updater's whole work, run on its worker thread: check, download with resume, install.
#include "updater/HttpGetter.h"
#include "updater/UpdateSettings.h"
#include "updater/UpdateView.h"

#include <string_view>

namespace updater {

enum class UpdateOutcome {
    NothingToDo,       // no manifest, no version, or the installed version is the published one
    NameRefused,       // the manifest names something other than a plain file name
    DownloadFailed,    // no attempt read the file to its end
    WrongSize,         // the file's size is not the one the server announced (or none was announced)
    SignatureRejected, // the file is not signed by the release key
    NotPrepared,       // the swap could not be prepared; nothing was changed
    RolledBack,        // a step after the download failed; the old program is back
    Installed          // the new program is in place and started
};

// A short English description of an outcome, for logs and the console.
std::string_view describe(UpdateOutcome outcome);

// Runs the check and, when it asks for an update, the download and the install. The temporary
// file is removed whenever the file is not installed.
UpdateOutcome runUpdate(const UpdateSettings& settings, HttpGetter& getter, UpdateView& view);

} // namespace updater
