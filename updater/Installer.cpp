#include "updater/Installer.h"

#include "base/GbkLiteral.h"
#include "platform/clock/Clock.h"
#include "platform/files/File.h"
#include "platform/files/FileSystem.h"
#include "platform/process/ProcessList.h"
#include "updater/Manifest.h"

#include <optional>

namespace updater {

namespace files = platform::files;
namespace process = platform::process;

namespace {

// How long a running box may take to end on request before it is forced.
constexpr std::uint64_t kEndGraceMs = 2000;

// Flushes the downloaded file's bytes to the disk, so the rename cannot outlive its content in a crash.
bool syncFile(const std::string& path)
{
    auto file = files::File::open(path, files::File::Mode::Read);
    return file && file->sync();
}

} // namespace

struct Installer::Swap {
    std::string target;
    std::string backup;                         // a second name of the old program while it is replaced
    bool hadTarget { false };
    bool stoppedOld { false };
    std::optional<base::ByteSet> oldManifest;   // the local manifest before the install
};

Installer::Installer(const UpdateSettings& settings, UpdateView& view)
    : m_settings(settings)
    , m_view(view)
{
}

int Installer::stopRunningCopies(const std::string& programPath)
{
    int stopped = 0;
    for (const auto& running : process::listProcesses()) {
        if (running.userId != process::currentUserId() || running.id == process::currentProcessId()
            || running.executablePath != programPath)
            continue;
        if (process::endProcess(running, kEndGraceMs))
            ++stopped;
    }
    return stopped;
}

InstallResult Installer::install(const std::string& name, const base::ByteSet& manifestBytes, const std::string& temporaryPath)
{
    Swap swap;
    swap.target = m_settings.runDirectory + "/" + name;
    swap.backup = swap.target + ".previous";
    swap.hadTarget = files::fileExists(swap.target);
    // The new program runs with the rights the old one had.
    unsigned mode = files::fileMode(swap.target).value_or(0755);
    files::removeFile(swap.backup);
    if (!files::setFileMode(temporaryPath, mode) || !syncFile(temporaryPath)
        || (swap.hadTarget && !files::linkFile(swap.target, swap.backup))) {
        files::removeFile(temporaryPath);
        return InstallResult::NotPrepared;
    }
    // The old program's second name is on the disk before its first name moves to the new file.
    files::syncDirectory(m_settings.runDirectory);
    swap.oldManifest = files::readFile(localManifestPath(m_settings.runDirectory), kMaxManifestBytes);

    m_view.showWindow();
    if (swap.hadTarget) {
        m_view.setStatus("Nimbo盒子有最新版本，即将自动升级^_^"_gbk);
        swap.stoppedOld = stopRunningCopies(swap.target) > 0;
        platform::clock::sleepMs(m_settings.settleMs);
    }
    // One rename: the program's path names the old file or the new one, never nothing.
    if (!files::renameFile(temporaryPath, swap.target)) {
        files::removeFile(temporaryPath);
        return rollBack(swap, false);
    }
    files::syncDirectory(m_settings.runDirectory);
    if (!storeLocal(manifestBytes, m_settings.runDirectory))
        return rollBack(swap, false);
    m_view.setStatus("升级成功，即将重新启动Nimbo盒子 ^_^"_gbk);
    platform::clock::sleepMs(m_settings.settleMs);
    if (!process::startProgram(swap.target))
        return rollBack(swap, true);
    files::removeFile(swap.backup);
    return InstallResult::Installed;
}

InstallResult Installer::rollBack(const Swap& swap, bool manifestWritten)
{
    m_view.setStatus("自动升级中......"_gbk);
    if (swap.hadTarget) {
        files::renameFile(swap.backup, swap.target);
        // When the target still was the old file, the rename above leaves both names in place.
        files::removeFile(swap.backup);
    } else
        files::removeFile(swap.target);
    if (manifestWritten) {
        std::string manifestPath = localManifestPath(m_settings.runDirectory);
        if (swap.oldManifest)
            files::writeFileAtomically(manifestPath, base::asView(*swap.oldManifest));
        else
            files::removeFile(manifestPath);
    }
    if (swap.stoppedOld)
        process::startProgram(swap.target);
    return InstallResult::RolledBack;
}

} // namespace updater
