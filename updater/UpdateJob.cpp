#include "updater/UpdateJob.h"

#include "platform/files/FileSystem.h"
#include "updater/Installer.h"
#include "updater/ResumingDownload.h"
#include "updater/UpdateCheck.h"

namespace updater {
namespace {

// Turns progress reports into the percentage text, passing on only changes.
class PercentageReporter {
public:
    explicit PercentageReporter(UpdateView& view) : m_view(view) {}

    void report(const DownloadProgress& progress)
    {
        // Measured against the whole file, so a resumed attempt does not count past 100%.
        if (progress.wholeSize == 0)
            return;
        std::string text = std::to_string(progress.total * 100 / progress.wholeSize) + "%";
        if (text == m_last)
            return;
        m_last = text;
        m_view.setPercentage(text);
    }

private:
    UpdateView& m_view;
    std::string m_last;
};

InstallResult installChecked(const UpdateSettings& settings, UpdateView& view, const CheckOutcome& check,
    const std::string& temporaryPath)
{
    Installer installer(settings, view);
    return installer.install(check.remote, check.manifestBytes, temporaryPath);
}

UpdateOutcome fromInstall(InstallResult result)
{
    switch (result) {
    case InstallResult::Installed:
        return UpdateOutcome::Installed;
    case InstallResult::SignatureRejected:
        return UpdateOutcome::SignatureRejected;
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
        return "the manifest names no plain file name; refused";
    case UpdateOutcome::DownloadFailed:
        return "the download did not complete";
    case UpdateOutcome::WrongSize:
        return "the downloaded file does not have the announced size; not installed";
    case UpdateOutcome::SignatureRejected:
        return "the downloaded file has no valid signature; not installed";
    case UpdateOutcome::NotPrepared:
        return "the install could not be prepared; nothing changed";
    case UpdateOutcome::RolledBack:
        return "the install failed; the old program was restored";
    case UpdateOutcome::Installed:
        return "installed and started";
    }
    return "unknown";
}

UpdateOutcome runUpdate(const UpdateSettings& settings, HttpGetter& getter, UpdateView& view)
{
    CheckOutcome check = runCheck(getter, settings.updateBase, settings.runDirectory);
    if (!check.needsUpdate)
        return UpdateOutcome::NothingToDo;
    if (!isPlainFileName(check.remote.name))
        return UpdateOutcome::NameRefused;

    std::string temporaryPath = settings.runDirectory + "/" + check.remote.name + ".tmp";
    PercentageReporter percentage(view);
    Downloader downloader(getter, [&](const DownloadProgress& progress) { percentage.report(progress); });
    DownloadOutcome download = downloadWithResume(downloader, settings.updateBase + check.remote.name, temporaryPath, settings);

    UpdateOutcome failure = UpdateOutcome::DownloadFailed;
    if (download.complete) {
        auto size = platform::files::fileSize(temporaryPath);
        // Without an announced length there is nothing to hold the file against.
        if (download.expectedSize && size == download.expectedSize)
            return fromInstall(installChecked(settings, view, check, temporaryPath));
        failure = UpdateOutcome::WrongSize;
    }
    // A partial or wrong file is of no use to a later run, which starts afresh.
    platform::files::removeFile(temporaryPath);
    return failure;
}

} // namespace updater
