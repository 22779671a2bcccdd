#pragma once
// The start-at-login entry: an XDG autostart desktop entry named after the program. One file plays
// both the machine-wide value and the per-user shortcut: adding writes it, removing deletes it.
#include <filesystem>
#include <string_view>

namespace platform::desktop {

class StartAtLogin {
public:
    // Entries live in `autostartDirectory` (created on the first add).
    explicit StartAtLogin(std::filesystem::path autostartDirectory);

    // The current user's autostart folder: $XDG_CONFIG_HOME/autostart, else ~/.config/autostart.
    static StartAtLogin forCurrentUser();

    // Writes the entry `name` (a plain file name such as "nimdesk") that starts `program` at login,
    // replacing an older one. Writes nothing and gives false when `program` is not an existing file,
    // when the name or the path cannot be written safely (control characters, "%"), or when the file
    // cannot be written.
    bool add(std::string_view name, const std::filesystem::path& program) const;

    // Deletes the entry `name`. True when no such entry remains afterwards.
    bool remove(std::string_view name) const;

    // Whether the entry `name` exists.
    bool contains(std::string_view name) const;

    // The file that holds the entry `name`.
    std::filesystem::path entryPath(std::string_view name) const;

private:
    std::filesystem::path m_directory;
};

} // namespace platform::desktop
