/*
 * Writes to "<target>.tmp", renames it over the target, and removes the temporary when any step
 * fails.
 */
#include "platform/desktop/ReplaceFile.h"

#include <fstream>
#include <system_error>

namespace platform::desktop {

bool replaceFile(const std::filesystem::path& target, std::string_view bytes)
{
    auto temporary = target;
    temporary += ".tmp";
    bool written = false;
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // flush() returns the stream, so this is false when the open, the write or the flush
        // failed. The stream is closed at the end of the block, before the rename.
        written = static_cast<bool>(file.flush());
    }
    std::error_code error;
    if (written)
        std::filesystem::rename(temporary, target, error);
    if (written && !error)
        return true;
    // Reached on any failure. If the temporary was never created, the remove only sets `error`,
    // which is ignored.
    std::filesystem::remove(temporary, error);
    return false;
}

} // namespace platform::desktop
