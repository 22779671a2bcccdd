#pragma once
// The check both programs run: compare the published manifest with the installed one.
#include "base/Text.h"
#include "updater/Manifest.h"

#include <string>

namespace updater {

struct CheckOutcome {
    bool needsUpdate { false };
    ManifestEntry remote;        // the published entry (empty when nothing was fetched)
    base::ByteSet manifestBytes; // the published manifest as fetched, kept for storeLocal
};

// Fetches updateBase + "gengxin.xml", reads the run directory's copy and compares their versions.
// needsUpdate is false when nothing could be fetched or the published entry has no version.
CheckOutcome runCheck(const std::string& updateBase, const std::string& runDirectory);

// runCheck, fetching through `getter`.
CheckOutcome runCheck(HttpGetter& getter, const std::string& updateBase, const std::string& runDirectory);

} // namespace updater
