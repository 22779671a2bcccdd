#pragma once
// The lines of an INI text, classified once, so every reader and writer of such files agrees on
// what a section, an entry and a comment are.
#include <cstddef>
#include <string_view>
#include <vector>

namespace base {

struct IniLine {
    enum class Kind {
        Blank,   // nothing but blanks
        Comment, // first non-blank character ";" or "#"
        Section, // "[name]"
        Entry,   // "key=value"
        Other    // anything else, kept but never read
    };
    Kind kind { Kind::Blank };
    std::string_view name;  // the section name or the entry's key, blanks trimmed
    std::string_view value; // the entry's value, blanks trimmed
    std::size_t begin { 0 }; // offset of the line's first byte in the text
    std::size_t end { 0 };   // offset just past the line's last byte, before its line break
    std::size_t next { 0 };  // offset of the following line (past the line break)
};

// Every line of `text` in order; a last line without a line break is included. "\r\n" and "\n"
// both end a line.
std::vector<IniLine> scanIniLines(std::string_view text);

// `text` without the spaces, tabs and line-break characters around it.
std::string_view trimBlanks(std::string_view text);

} // namespace base
