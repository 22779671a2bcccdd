#pragma once
// An exclusive advisory lock on a file, held for the life of the object, so two copies of a
// program never do the same one-at-a-time work together.
#include <optional>
#include <string>

namespace platform::files {

class FileLock {
public:
    // Creates `path` when missing and locks it without waiting. Nothing when another process
    // holds the lock or the file cannot be created.
    static std::optional<FileLock> tryAcquire(const std::string& path);

    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock();

private:
    explicit FileLock(int descriptor) : m_descriptor(descriptor) {}
    int m_descriptor { -1 };
};

} // namespace platform::files
