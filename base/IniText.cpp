/*
 * Splits INI text into lines, classifies each by its first non-blank character and records its
 * byte offsets. Every name and value is a view into the caller's text, so that text must outlive
 * the returned lines.
 */
#include "base/IniText.h"

namespace base {
namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// The tests run in order, so ";a=b" is a Comment. "[a=b" has no "]" and becomes an Entry named
// "[a". For "[x] y" the name is "x" and the rest is ignored.
IniLine classify(std::string_view line)
{
    IniLine result;
    std::string_view trimmed = trimBlanks(line);
    if (trimmed.empty())
        return result;
    if (trimmed.front() == ';' || trimmed.front() == '#') {
        result.kind = IniLine::Kind::Comment;
    } else if (trimmed.front() == '[' && trimmed.find(']') != std::string_view::npos) {
        result.kind = IniLine::Kind::Section;
        result.name = trimBlanks(trimmed.substr(1, trimmed.find(']') - 1));
    } else if (auto equals = trimmed.find('='); equals != std::string_view::npos) {
        result.kind = IniLine::Kind::Entry;
        result.name = trimBlanks(trimmed.substr(0, equals));
        result.value = trimBlanks(trimmed.substr(equals + 1));
    } else {
        result.kind = IniLine::Kind::Other;
    }
    return result;
}

} // namespace

std::string_view trimBlanks(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::vector<IniLine> scanIniLines(std::string_view text)
{
    std::vector<IniLine> lines;
    std::size_t begin = 0;
    while (begin < text.size()) {
        // Trace "a\r\nb": the first line has begin 0, end 1 after dropping "\r", and next 3; the
        // last line "b" has end = next = 4. A final "\n" adds no empty line, and empty text gives
        // no lines.
        std::size_t breakAt = text.find('\n', begin);
        std::size_t next = breakAt == std::string_view::npos ? text.size() : breakAt + 1;
        std::size_t end = breakAt == std::string_view::npos ? text.size() : breakAt;
        if (end > begin && text[end - 1] == '\r')
            --end;
        IniLine line = classify(text.substr(begin, end - begin));
        line.begin = begin;
        line.end = end;
        line.next = next;
        lines.push_back(line);
        begin = next;
    }
    return lines;
}

} // namespace base
