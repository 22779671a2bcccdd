/*
 * Thin wrappers over POSIX file calls, plus writeFileAtomically and readFile built on them.
 * writeFileAtomically writes a uniquely named temporary beside the target and gives it the
 * target's mode. It then syncs and closes the temporary, renames it over the target and syncs the
 * directory, removing the temporary at any failure. readFile reads a whole regular file under a
 * size cap.
 */
#include "platform/files/FileSystem.h"

#include "platform/files/File.h"

#include <cerrno>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::files {
namespace {

// The directory part of a path: "a/b/c" gives "a/b", "/c" gives "/", and "c" gives ".".
std::string directoryOf(const std::string& path)
{
    auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A name no other writer picks, so two writers of the same file never share a temporary.
std::string temporaryNameFor(const std::string& path)
{
    static thread_local std::mt19937_64 generator { std::random_device {}() };
    // The process ID separates processes and the per-thread generator separates writers within one
    // process, giving names such as "conf.new-4321-98765".
    return path + ".new-" + std::to_string(getpid()) + "-" + std::to_string(generator() % 1000000007u);
}

} // namespace

bool writeFileAtomically(const std::string& path, std::string_view bytes)
{
    std::string temporary = temporaryNameFor(path);
    auto file = File::open(temporary, File::Mode::CreateEmpty);
    if (!file)
        return false;
    // An existing target keeps its permission bits, while a new file gets 0644. The chmod is
    // needed because File::open creates the temporary with 0600.
    unsigned mode = fileMode(path).value_or(0644);
    // The && chain stops at the first failing step. close() is checked because it can report a
    // late write error.
    bool written = file->write({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()})
        && setFileMode(temporary, mode) && file->sync() && file->close();
    if (!written || !renameFile(temporary, path)) {
        removeFile(temporary);
        return false;
    }
    // Syncing the directory makes the rename itself durable; its result does not change the return
    // value.
    syncDirectory(directoryOf(path));
    return true;
}

std::optional<base::ByteSet> readFile(const std::string& path, std::uint64_t maxBytes)
{
    auto size = fileSize(path);
    if (!size || *size > maxBytes)
        return std::nullopt;
    auto file = File::open(path, File::Mode::Read);
    if (!file)
        return std::nullopt;
    // The buffer is one byte larger than stat reported. With maxBytes 100 and a 100-byte file, a
    // file that grew meanwhile fills 101 bytes and is refused by the check below.
    base::ByteSet content(static_cast<std::size_t>(*size) + 1);
    std::size_t filled = 0;
    // Read one byte past the expected size, so a file that grew meanwhile is refused too.
    while (filled < content.size()) {
        auto count = file->read({content.data() + filled, content.size() - filled});
        if (!count)
            return std::nullopt;
        // A read of 0 is end of file, so a file that shrank meanwhile returns its shorter content.
        if (*count == 0)
            break;
        filled += *count;
    }
    if (filled > maxBytes)
        return std::nullopt;
    content.resize(filled);
    return content;
}

std::optional<std::uint64_t> fileSize(const std::string& path)
{
    struct stat status {};
    // Only regular files count, so fileExists is false for a directory.
    if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    return static_cast<std::uint64_t>(status.st_size);
}

bool fileExists(const std::string& path)
{
    return fileSize(path).has_value();
}

bool removeFile(const std::string& path)
{
    // A file that is already missing counts as removed.
    return unlink(path.c_str()) == 0 || errno == ENOENT;
}

bool renameFile(const std::string& from, const std::string& to)
{
    return rename(from.c_str(), to.c_str()) == 0;
}

bool linkFile(const std::string& existing, const std::string& linkPath)
{
    return link(existing.c_str(), linkPath.c_str()) == 0;
}

std::optional<unsigned> fileMode(const std::string& path)
{
    struct stat status {};
    if (stat(path.c_str(), &status) != 0)
        return std::nullopt;
    // Keeps the permission, setuid, setgid and sticky bits and drops the file-type bits.
    return static_cast<unsigned>(status.st_mode & 07777);
}

bool setFileMode(const std::string& path, unsigned mode)
{
    return chmod(path.c_str(), static_cast<mode_t>(mode)) == 0;
}

bool syncDirectory(const std::string& directory)
{
    int descriptor = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    bool synced = fsync(descriptor) == 0;
    ::close(descriptor);
    return synced;
}

} // namespace platform::files
