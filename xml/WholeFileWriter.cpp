/*
 * Writes the bytes to "<path>.partial", then renames that file over path; on any failure it
 * removes the temporary file.
 */
#include "xml/WholeFileWriter.h"

#include <filesystem>
#include <fstream>

namespace xml {

bool writeWholeFile(const std::string& path, std::string_view bytes)
{
    const std::string temporary = path + ".partial";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing first flushes, so a failed flush also makes the write fail.
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

} // namespace xml
