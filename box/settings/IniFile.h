#pragma once
// One INI file read and written one key at a time, the way the box's switches and sign-in are
// kept: a missing file, section or key reads as empty, and every write replaces the file whole
// and atomically, so a crash never leaves half a file.
#include "base/Text.h"

#include <string>
#include <string_view>

namespace box {

enum class IniError {
    None,
    BadName,     // the section, key or value would break the file's lines
    Unreadable,  // the file exists but cannot be read, so it is not overwritten
    WriteFailed  // the folder or the file cannot be written
};

struct IniWriteResult {
    IniError error { IniError::None };
    explicit operator bool() const { return error == IniError::None; }
};

class IniFile {
public:
    explicit IniFile(std::string path);

    // The value of `key` in `section` (names compare without regard to ASCII case; the first
    // match wins), without the blanks around it or one pair of enclosing quotes, and at most
    // 10239 bytes long. Empty when the file, section or key is missing or the file is unreadable.
    base::Text read(std::string_view section, std::string_view key) const;

    // Sets `key` in `section` to `value`, keeping every other line as it was; a missing section
    // is added at the end, a missing file is created (with its folder) holding just this key.
    // Nothing changes on failure.
    IniWriteResult write(std::string_view section, std::string_view key, std::string_view value) const;

    // Deletes `key` from `section`, keeping every other line; success also when it was not there.
    IniWriteResult remove(std::string_view section, std::string_view key) const;

    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

} // namespace box
