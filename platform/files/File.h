#pragma once
// An open file for streaming writes and reads, closed when the object goes away.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace platform::files {

class File {
public:
    enum class Mode {
        Read,          // existing file, reading from the start
        CreateEmpty,   // new or truncated file, writing from the start
        AppendOrCreate // existing file kept, writing at its end; created when missing
    };

    // Opens `path` in `mode` (new files get mode 0600: they are private until installed).
    // Nothing when the file cannot be opened.
    static std::optional<File> open(const std::string& path, Mode mode);

    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    ~File();

    // Writes all of `bytes`; false on any failure (a full disk included).
    bool write(std::span<const std::uint8_t> bytes);

    // Reads up to `buffer.size()` bytes; the count read (0 at the end), or nothing on failure.
    std::optional<std::size_t> read(std::span<std::uint8_t> buffer);

    // The file's current size, or nothing on failure.
    std::optional<std::uint64_t> size() const;

    // Empties the file; later writes of an append-mode file start again at its beginning.
    bool truncate();

    // Flushes written data to the disk; false when the disk refuses.
    bool sync();

    // Closes the file now; false when the close reports an error (a late write failure).
    bool close();

    bool isOpen() const { return m_descriptor >= 0; }

private:
    explicit File(int descriptor) : m_descriptor(descriptor) {}
    int m_descriptor { -1 };
};

} // namespace platform::files
