/*
 * Adapts one INI file to the sign-in's UserIni interface: every key is read, written and removed
 * in section "config", and each write or removal result is turned into a bool.
 */
#include "box/settings/UserIniFile.h"

#include <filesystem>
#include <system_error>

namespace box {
namespace {
constexpr std::string_view kSection = "config";
}

UserIniFile::UserIniFile(std::string path)
    : m_file(std::move(path))
{
}

base::Text UserIniFile::value(std::string_view key) const
{
    return m_file.read(kSection, key);
}

bool UserIniFile::setValue(std::string_view key, const base::Text& value)
{
    return static_cast<bool>(m_file.write(kSection, key, value));
}

bool UserIniFile::removeValue(std::string_view key)
{
    return static_cast<bool>(m_file.remove(kSection, key));
}

bool UserIniFile::removeFile()
{
    std::error_code error;
    // The error_code overload reports failure instead of throwing; a file that is already gone
    // sets no error, so removing it still returns true.
    std::filesystem::remove(m_file.path(), error);
    return !error;
}

} // namespace box
