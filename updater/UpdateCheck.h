#pragma once
// The check both programs run: compare the published manifest with the installed one and check
// the vendor's signed release statement.
#include "base/Text.h"
#include "updater/Manifest.h"
#include "updater/ReleaseStatement.h"
#include "updater/UpdateSettings.h"

namespace updater {

struct CheckOutcome {
    bool needsUpdate { false };
    ManifestEntry remote;        // the published entry (empty when nothing was fetched)
    base::ByteSet manifestBytes; // the published manifest as fetched, kept for storeLocal
    ReleaseCheck release;        // the published statement's verdict; checked only when needsUpdate

    // An update is asked for and the vendor's statement for it holds.
    bool trustedUpdate() const { return needsUpdate && release.verdict == ReleaseVerdict::Trusted; }
};

// Fetches settings.updateBase + "gengxin.xml" within settings.checkLimits, compares its version
// with the run directory's copy and, when they differ, checks the release statement under
// settings.publicKey and settings.programName at the current time. needsUpdate is false when
// nothing could be fetched or the published entry has no version.
CheckOutcome runCheck(const UpdateSettings& settings);

} // namespace updater
