/*
 * Drives one update run. runCheck decides whether an update is wanted and trusted. The file is
 * then downloaded to a temporary path in the run directory while a SHA-512 stream hashes each byte
 * as it arrives, compared with the signed size and digest, and handed to Installer with the
 * fetched manifest bytes. PercentageReporter turns download progress into view updates,
 * fromVerdict and fromInstall map lower-level results to UpdateOutcome, and describe renders that
 * outcome as text.
 */
#include "updater/UpdateJob.h"

#include "platform/files/FileSystem.h"
#include "updater/Installer.h"
#include "updater/ResumingDownload.h"
#include "updater/UpdateCheck.h"

namespace updater {
namespace {

// Turns progress reports into whole percentages of the signed size, passing on only changes.
class PercentageReporter {
public:
    PercentageReporter(UpdateView& view, std::uint64_t wholeSize) : m_view(view), m_wholeSize(wholeSize) {}

    void report(const DownloadProgress& progress)
    {
        // A zero signed size would divide by zero, so no progress is shown then.
        if (m_wholeSize == 0)
            return;
        // Progress past the signed size is capped, so the figure never exceeds 100; e.g. 1,500,000
        // of 2,000,000 bytes gives 150,000,000 / 2,000,000 = 75.
        unsigned percent = static_cast<unsigned>(std::min<std::uint64_t>(progress.total, m_wholeSize) * 100 / m_wholeSize);
        if (percent == m_last)
            return;
        m_last = percent;
        m_view.setProgress(percent);
    }

private:
    UpdateView& m_view;
    std::uint64_t m_wholeSize;
    // 101 lies outside 0 to 100, so the first report, even at 0 percent, always reaches the view.
    unsigned m_last { 101 };
};

// runUpdate calls this only when the verdict is not Trusted; every key, signature or verifier
// problem falls through to ReleaseUntrusted.
UpdateOutcome fromVerdict(ReleaseVerdict verdict)
{
    switch (verdict) {
    case ReleaseVerdict::Trusted:
        return UpdateOutcome::NothingToDo;
    case ReleaseVerdict::NameRefused:
        return UpdateOutcome::NameRefused;
    case ReleaseVerdict::Expired:
        return UpdateOutcome::ReleaseExpired;
    case ReleaseVerdict::NoKey:
    case ReleaseVerdict::NoSignature:
    case ReleaseVerdict::MalformedValue:
    case ReleaseVerdict::BadSignature:
    case ReleaseVerdict::NoVerifier:
        break;
    }
    return UpdateOutcome::ReleaseUntrusted;
}

// Installed and NotPrepared map directly; RolledBack and any value outside the listed cases give
// RolledBack.
UpdateOutcome fromInstall(InstallResult result)
{
    switch (result) {
    case InstallResult::Installed:
        return UpdateOutcome::Installed;
    case InstallResult::NotPrepared:
        return UpdateOutcome::NotPrepared;
    case InstallResult::RolledBack:
        break;
    }
    return UpdateOutcome::RolledBack;
}

} // namespace

std::string_view describe(UpdateOutcome outcome)
{
    switch (outcome) {
    case UpdateOutcome::NothingToDo:
        return "nothing to update";
    case UpdateOutcome::NameRefused:
        return "the manifest names a file other than the box program; refused, nothing downloaded";
    case UpdateOutcome::ReleaseUntrusted:
        return "the release is not signed by the release key; refused, nothing downloaded";
    case UpdateOutcome::ReleaseExpired:
        return "the release statement has expired; refused, nothing downloaded";
    case UpdateOutcome::DownloadFailed:
        return "the download did not complete";
    case UpdateOutcome::WrongFile:
        return "the downloaded file does not have the signed size and digest; not installed";
    case UpdateOutcome::NotPrepared:
        return "the install could not be prepared; nothing changed";
    case UpdateOutcome::RolledBack:
        return "the install failed; the old program was restored";
    case UpdateOutcome::Installed:
        return "installed and started";
    }
    // Reached only for a value outside the enumerators, such as one cast from an integer.
    return "unknown";
}

UpdateOutcome runUpdate(const UpdateSettings& settings, UpdateView& view)
{
    CheckOutcome check = runCheck(settings);
    if (!check.needsUpdate)
        return UpdateOutcome::NothingToDo;
    if (!check.trustedUpdate())
        return fromVerdict(check.release.verdict);
    // Relies on a Trusted verdict carrying its statement, which trustedUpdate has just confirmed.
    const ReleaseStatement& release = *check.release.statement;

    // The window shows from here, so a long download is seen moving.
    view.showWindow();
    // Named after the release, e.g. runDirectory + "/" + name + ".tmp"; it is removed below on
    // every path that does not reach the installer.
    std::string temporaryPath = settings.runDirectory + "/" + release.name + ".tmp";
    PercentageReporter percentage(view, release.size);
    Sha512Stream digest;
    Downloader downloader(digest, [&](const DownloadProgress& progress) { percentage.report(progress); });
    DownloadOutcome download = downloadWithResume(downloader, settings.updateBase + release.name, temporaryPath, release.size, settings);

    UpdateOutcome failure = UpdateOutcome::DownloadFailed;
    if (download.complete) {
        // The digest followed every byte written, so the file needs no second reading.
        bool sizeMatches = platform::files::fileSize(temporaryPath) == release.size && digest.byteCount() == release.size;
        if (sizeMatches && digest.hexDigest() == release.sha512) {
            Installer installer(settings, view);
            // The installer's result ends the run directly; the temporary file is not removed here
            // on this path.
            return fromInstall(installer.install(release.name, check.manifestBytes, temporaryPath));
        }
        failure = UpdateOutcome::WrongFile;
    }
    // A partial or wrong file is of no use to a later run, which starts afresh.
    platform::files::removeFile(temporaryPath);
    return failure;
}

} // namespace updater
