#pragma once
// Puts a downloaded program file in place of the installed one: verifies it, stops the running
// copies, swaps the file in one step, records the manifest and starts the new program. Whatever
// fails after the download leaves the old program in place, and running again if it was stopped.
#include "base/Text.h"
#include "updater/Manifest.h"
#include "updater/UpdateSettings.h"
#include "updater/UpdateView.h"

#include <string>

namespace updater {

enum class InstallResult {
    Installed,         // the new program is in place, recorded and started
    SignatureRejected, // the file is not the one the release key signed: nothing was touched
    NotPrepared,       // the swap could not be prepared: nothing was stopped or replaced
    RolledBack         // a later step failed: the old program and manifest are back
};

class Installer {
public:
    Installer(const UpdateSettings& settings, UpdateView& view);

    // Installs `temporaryPath` (complete and of the published size) as runDirectory + "/" +
    // entry.name. The temporary file is gone afterwards in every case.
    InstallResult install(const ManifestEntry& entry, const base::ByteSet& manifestBytes, const std::string& temporaryPath);

    // Ends this user's processes whose executable is `programPath` (never the caller itself).
    // Returns how many were ended.
    static int stopRunningCopies(const std::string& programPath);

private:
    struct Swap;
    InstallResult rollBack(const Swap& swap, bool manifestWritten);

    const UpdateSettings& m_settings;
    UpdateView& m_view;
};

} // namespace updater
