/*
 * Writes, deletes and checks an XDG autostart ".desktop" file named after the entry, in one
 * directory. Names are limited to plain file names, and the program path is quoted for the Exec
 * key so that the launcher runs exactly that file. add writes through writeFileAtomically, so an
 * older entry is replaced whole.
 */
#include "platform/desktop/StartAtLogin.h"

#include "platform/files/FileSystem.h"
#include "platform/files/ProgramDirectory.h"

#include <optional>
#include <string>
#include <system_error>

namespace platform::desktop {
namespace {

// Rejects an empty name, ".", "..", any "/" and control characters, so entryPath(name) is always a
// direct child of the directory.
bool isPlainName(std::string_view name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    for (char c : name) {
        if (c == '/' || static_cast<unsigned char>(c) < 0x20)
            return false;
    }
    return true;
}

// The Exec key runs its value through a tiny quoting language of its own, and the file format
// escapes backslashes once more; a program path must reach exec() unchanged whatever it holds.
// A "%" is refused: launchers disagree on field codes inside quotes and would drop the entry.
std::optional<std::string> quotedExecArgument(const std::string& path)
{
    std::string quoted = "\"";
    for (char c : path) {
        if (static_cast<unsigned char>(c) < 0x20 || c == '%')
            return std::nullopt;
        switch (c) {
        case '"': case '`': case '$':
            quoted += "\\\\";
            quoted += c;
            break;
        case '\\':
            quoted += "\\\\\\\\";
            break;
        default:
            quoted += c;
        }
    }
    quoted += '"';
    return quoted;
}

} // namespace

StartAtLogin::StartAtLogin(std::filesystem::path autostartDirectory)
    : m_directory(std::move(autostartDirectory))
{
}

StartAtLogin StartAtLogin::forCurrentUser()
{
    return StartAtLogin(std::filesystem::path(platform::userConfigDirectory()) / "autostart");
}

std::filesystem::path StartAtLogin::entryPath(std::string_view name) const
{
    return m_directory / (std::string(name) + ".desktop");
}

bool StartAtLogin::add(std::string_view name, const std::filesystem::path& program) const
{
    std::error_code error;
    // The `error` from is_regular_file is not checked separately; a failed status already gives
    // false and stops the add.
    if (!isPlainName(name) || !std::filesystem::is_regular_file(program, error))
        return false;
    // The path is made absolute against the current directory, so the entry names the same file
    // whatever directory it is later started from.
    const auto exec = quotedExecArgument(std::filesystem::absolute(program, error).string());
    if (!exec || error)
        return false;
    // A failure to create the directory is not checked here; the write below then fails and add
    // gives false.
    std::filesystem::create_directories(m_directory, error);
    const std::string entry = "[Desktop Entry]\nType=Application\nName=" + std::string(name) + "\nExec=" + *exec
        + "\nX-GNOME-Autostart-enabled=true\n";
    return platform::files::writeFileAtomically(entryPath(name).string(), entry);
}

bool StartAtLogin::remove(std::string_view name) const
{
    if (!isPlainName(name))
        return false;
    std::error_code error;
    std::filesystem::remove(entryPath(name), error);
    // Success is judged by the file's absence, so removing an entry that never existed also gives
    // true.
    return !std::filesystem::exists(entryPath(name), error);
}

bool StartAtLogin::contains(std::string_view name) const
{
    std::error_code error;
    return isPlainName(name) && std::filesystem::is_regular_file(entryPath(name), error);
}

} // namespace platform::desktop
