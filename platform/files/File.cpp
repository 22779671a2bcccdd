/*
 * Wraps a POSIX descriptor opened close-on-exec, and retries reads and writes that a signal
 * interrupted. Ownership of the descriptor moves with the object. A moved-from File holds -1,
 * which close() and the destructor treat as nothing to close.
 */
#include "platform/files/File.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform::files {

std::optional<File> File::open(const std::string& path, Mode mode)
{
    int flags = O_CLOEXEC;
    switch (mode) {
    case Mode::Read:
        flags |= O_RDONLY;
        break;
    case Mode::CreateEmpty:
        flags |= O_WRONLY | O_CREAT | O_TRUNC;
        break;
    case Mode::AppendOrCreate:
        flags |= O_WRONLY | O_CREAT | O_APPEND;
        break;
    }
    // The 0600 mode applies only when O_CREAT makes a new file; an existing file keeps its mode.
    int descriptor = ::open(path.c_str(), flags, 0600);
    if (descriptor < 0)
        return std::nullopt;
    return File(descriptor);
}

File::File(File&& other) noexcept
    : m_descriptor(std::exchange(other.m_descriptor, -1))
{
}

File& File::operator=(File&& other) noexcept
{
    // The current descriptor is closed first so it is not leaked. Self-assignment is skipped
    // because it would close the only descriptor.
    if (this != &other) {
        close();
        m_descriptor = std::exchange(other.m_descriptor, -1);
    }
    return *this;
}

File::~File()
{
    close();
}

bool File::write(std::span<const std::uint8_t> bytes)
{
    // ::write may write fewer bytes than asked, so the loop advances past what was written. A
    // return of 0 counts as failure, so a descriptor that accepts nothing cannot loop for ever.
    while (!bytes.empty()) {
        ssize_t written = ::write(m_descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return true;
}

std::optional<std::size_t> File::read(std::span<std::uint8_t> buffer)
{
    for (;;) {
        ssize_t count = ::read(m_descriptor, buffer.data(), buffer.size());
        // A count of 0 means end of file; only EINTR is retried.
        if (count >= 0)
            return static_cast<std::size_t>(count);
        if (errno != EINTR)
            return std::nullopt;
    }
}

std::optional<std::uint64_t> File::size() const
{
    struct stat status {};
    if (fstat(m_descriptor, &status) != 0)
        return std::nullopt;
    return static_cast<std::uint64_t>(status.st_size);
}

bool File::truncate()
{
    return ftruncate(m_descriptor, 0) == 0;
}

bool File::sync()
{
    return fsync(m_descriptor) == 0;
}

bool File::close()
{
    if (m_descriptor < 0)
        return true;
    // The descriptor is cleared before ::close, so a failing close is never retried and a later
    // close() or the destructor does nothing.
    int descriptor = std::exchange(m_descriptor, -1);
    return ::close(descriptor) == 0;
}

} // namespace platform::files
