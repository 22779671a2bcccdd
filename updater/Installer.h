#pragma once
// Puts a downloaded and verified program file in place of the installed one: stops the running
// copies, flushes the new file and swaps it in one step, records the manifest and starts the new
// program. The old program keeps a second name until the new one has started; whatever fails
// after the download leaves the old program in place, and running again if it was stopped.
#include "base/Text.h"
#include "updater/UpdateSettings.h"
#include "updater/UpdateView.h"

#include <string>

namespace updater {

enum class InstallResult {
    Installed,   // the new program is in place, recorded and started
    NotPrepared, // the swap could not be prepared: nothing was stopped or replaced
    RolledBack   // a later step failed: the old program and manifest are back
};

class Installer {
public:
    Installer(const UpdateSettings& settings, UpdateView& view);

    // Installs `temporaryPath` (complete, of the signed size and digest) as runDirectory + "/" +
    // name. The temporary file is gone afterwards in every case.
    InstallResult install(const std::string& name, const base::ByteSet& manifestBytes, const std::string& temporaryPath);

    // Ends this user's processes whose executable is `programPath` (never the caller itself):
    // asked first, forced after a short wait. Returns how many were ended.
    static int stopRunningCopies(const std::string& programPath);

private:
    struct Swap;
    InstallResult rollBack(const Swap& swap, bool manifestWritten);

    const UpdateSettings& m_settings;
    UpdateView& m_view;
};

} // namespace updater
