/*
 * Holds an flock() lock for as long as the descriptor is open. Closing the descriptor, in the
 * destructor or in move assignment, releases the lock, and a move hands the lock over without a
 * gap.
 */
#include "platform/files/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

namespace platform::files {

std::optional<FileLock> FileLock::tryAcquire(const std::string& path)
{
    // Close-on-exec: a program started while the lock is held must not inherit and keep it.
    int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return std::nullopt;
    // LOCK_NB makes a lock held elsewhere fail at once instead of waiting. The descriptor is
    // closed so that a failed attempt leaves nothing open.
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        ::close(descriptor);
        return std::nullopt;
    }
    return FileLock(descriptor);
}

FileLock::FileLock(FileLock&& other) noexcept
    : m_descriptor(std::exchange(other.m_descriptor, -1))
{
}

FileLock& FileLock::operator=(FileLock&& other) noexcept
{
    if (this != &other) {
        // Closing the old descriptor releases whatever lock it held.
        if (m_descriptor >= 0)
            ::close(m_descriptor);
        m_descriptor = std::exchange(other.m_descriptor, -1);
    }
    return *this;
}

FileLock::~FileLock()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

} // namespace platform::files
