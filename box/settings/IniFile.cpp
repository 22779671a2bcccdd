#include "box/settings/IniFile.h"

#include "base/IniText.h"
#include "platform/files/FileSystem.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

namespace box {
namespace {

// Far beyond any settings file; a bigger one is treated as unreadable rather than loaded.
constexpr std::uint64_t kMaxFileBytes = 1 << 20;
// The reading buffer of the original routine held 10240 bytes with its terminating zero.
constexpr std::size_t kMaxValueBytes = 10239;

bool sameName(std::string_view a, std::string_view b)
{
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

bool breaksLines(std::string_view text)
{
    return text.find_first_of("\r\n") != std::string_view::npos;
}

bool isWritableName(std::string_view name, std::string_view forbidden)
{
    return !base::trimBlanks(name).empty() && base::trimBlanks(name) == name && !breaksLines(name)
        && name.find_first_of(forbidden) == std::string_view::npos;
}

// The file's text; an empty text for a missing file, nothing for one that cannot be read.
std::optional<std::string> loadText(const std::string& path)
{
    if (auto bytes = platform::files::readFile(path, kMaxFileBytes))
        return std::string(base::asView(*bytes));
    std::error_code error;
    if (std::filesystem::exists(path, error) || error)
        return std::nullopt;
    return std::string();
}

std::string_view unquoted(std::string_view value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

// The text with `key` set in `section`, in the file's own line-break style.
std::string withEntry(const std::string& text, std::string_view section, std::string_view key, std::string_view value)
{
    const std::string lineBreak = text.find("\r\n") != std::string::npos ? "\r\n" : "\n";
    const std::string entry = std::string(key) + "=" + std::string(value);
    bool inSection = false;
    std::optional<std::size_t> sectionEnd; // just past the section's last non-blank line
    for (const base::IniLine& line : base::scanIniLines(text)) {
        if (line.kind == base::IniLine::Kind::Section) {
            if (inSection)
                break;
            inSection = sameName(line.name, section);
            if (inSection)
                sectionEnd = line.next;
            continue;
        }
        if (!inSection)
            continue;
        if (line.kind == base::IniLine::Kind::Entry && sameName(line.name, key))
            return text.substr(0, line.begin) + entry + text.substr(line.end);
        if (line.kind != base::IniLine::Kind::Blank)
            sectionEnd = line.next;
    }
    if (sectionEnd) {
        std::string before = text.substr(0, *sectionEnd);
        if (!before.empty() && before.back() != '\n')
            before += lineBreak;
        return before + entry + lineBreak + text.substr(*sectionEnd);
    }
    std::string result = text;
    if (!result.empty() && result.back() != '\n')
        result += lineBreak;
    return result + "[" + std::string(section) + "]" + lineBreak + entry + lineBreak;
}

// The text without the lines of `key` in `section`; nothing when there are none.
std::optional<std::string> withoutEntry(const std::string& text, std::string_view section, std::string_view key)
{
    std::string result;
    std::size_t kept = 0;
    bool inSection = false;
    for (const base::IniLine& line : base::scanIniLines(text)) {
        if (line.kind == base::IniLine::Kind::Section)
            inSection = sameName(line.name, section);
        else if (inSection && line.kind == base::IniLine::Kind::Entry && sameName(line.name, key)) {
            result += text.substr(kept, line.begin - kept);
            kept = line.next;
        }
    }
    if (kept == 0) // no line removed
        return std::nullopt;
    return result + text.substr(kept);
}

} // namespace

IniFile::IniFile(std::string path)
    : m_path(std::move(path))
{
}

base::Text IniFile::read(std::string_view section, std::string_view key) const
{
    auto text = loadText(m_path);
    if (!text)
        return {};
    bool inSection = false;
    for (const base::IniLine& line : base::scanIniLines(*text)) {
        if (line.kind == base::IniLine::Kind::Section)
            inSection = sameName(line.name, section);
        else if (inSection && line.kind == base::IniLine::Kind::Entry && sameName(line.name, key))
            return base::Text(unquoted(line.value).substr(0, kMaxValueBytes));
    }
    return {};
}

IniWriteResult IniFile::write(std::string_view section, std::string_view key, std::string_view value) const
{
    if (!isWritableName(section, "[]") || !isWritableName(key, "=[;#") || breaksLines(value))
        return {IniError::BadName};
    auto text = loadText(m_path);
    if (!text)
        return {IniError::Unreadable};
    std::error_code error;
    const auto folder = std::filesystem::path(m_path).parent_path();
    if (!folder.empty())
        std::filesystem::create_directories(folder, error);
    if (error || !platform::files::writeFileAtomically(m_path, withEntry(*text, section, key, value)))
        return {IniError::WriteFailed};
    return {};
}

IniWriteResult IniFile::remove(std::string_view section, std::string_view key) const
{
    auto text = loadText(m_path);
    if (!text)
        return {IniError::Unreadable};
    const auto without = withoutEntry(*text, section, key);
    if (!without)
        return {};
    if (!platform::files::writeFileAtomically(m_path, *without))
        return {IniError::WriteFailed};
    return {};
}

} // namespace box
