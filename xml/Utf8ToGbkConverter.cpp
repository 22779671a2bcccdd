#include "xml/Utf8ToGbkConverter.h"

#include "base/Encoding.h"

namespace xml {
namespace {

bool isAscii(unsigned char byte) { return byte < 0x80; }
bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

void appendUtf8(char32_t codePoint, std::string& out)
{
    if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
    } else {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    }
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
}

// Decodes one well-formed two- or three-byte sequence at the start of `run`; returns its length,
// or 0 for anything else (invalid, overlong, surrogate, four-byte), which base then handles.
std::size_t decodeBmp(std::string_view run, char32_t& codePoint)
{
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(run[i]); };
    unsigned char lead = byte(0);
    if (lead >= 0xC2 && lead <= 0xDF && run.size() >= 2 && isContinuation(byte(1))) {
        codePoint = static_cast<char32_t>(((lead & 0x1F) << 6) | (byte(1) & 0x3F));
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF && run.size() >= 3 && isContinuation(byte(1)) && isContinuation(byte(2))) {
        codePoint = static_cast<char32_t>(((lead & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F));
        bool overlong = codePoint < 0x800;
        bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
        return overlong || surrogate ? 0 : 3;
    }
    return 0;
}

} // namespace

const Utf8ToGbkConverter& Utf8ToGbkConverter::instance()
{
    static const Utf8ToGbkConverter converter;
    return converter;
}

// Asks base once for every BMP character, each followed by "\n" (never part of a GBK
// character), and keeps the answers that are one proper GBK character.
Utf8ToGbkConverter::Utf8ToGbkConverter()
{
    std::string probe;
    probe.reserve(0x10000 * 4);
    for (char32_t codePoint = 0x80; codePoint <= 0xFFFF; ++codePoint) {
        if (codePoint >= 0xD800 && codePoint <= 0xDFFF)
            continue;
        appendUtf8(codePoint, probe);
        probe += '\n';
    }
    base::Text answers = base::utf8ToGbkLossy(probe);
    std::string_view rest(answers);
    for (char32_t codePoint = 0x80; codePoint <= 0xFFFF && !rest.empty(); ++codePoint) {
        if (codePoint >= 0xD800 && codePoint <= 0xDFFF)
            continue;
        std::size_t end = rest.find('\n');
        if (end == std::string_view::npos)
            break;
        std::string_view gbk = rest.substr(0, end);
        rest.remove_prefix(end + 1);
        auto byte = [&](std::size_t i) { return static_cast<unsigned char>(gbk[i]); };
        if (gbk.size() == 1 && byte(0) >= 0x80)
            m_gbkByCodePoint[codePoint] = byte(0);
        else if (gbk.size() == 2 && byte(0) >= 0x81 && byte(0) <= 0xFE && byte(1) >= 0x40)
            m_gbkByCodePoint[codePoint] = static_cast<std::uint16_t>(byte(0) << 8 | byte(1));
    }
}

bool Utf8ToGbkConverter::appendFromTable(std::string_view run, base::Text& out) const
{
    while (!run.empty()) {
        char32_t codePoint = 0;
        std::size_t length = decodeBmp(run, codePoint);
        if (length == 0)
            return false;
        std::uint16_t gbk = m_gbkByCodePoint[codePoint];
        if (gbk == 0)
            return false;
        if (gbk > 0xFF)
            out += static_cast<char>(gbk >> 8);
        out += static_cast<char>(gbk & 0xFF);
        run.remove_prefix(length);
    }
    return true;
}

// UTF-8 is stateless and every non-ASCII byte belongs to a non-ASCII run, so converting the
// runs one by one gives exactly what converting the whole text at once gives.
base::Text Utf8ToGbkConverter::convert(std::string_view utf8) const
{
    base::Text out;
    out.reserve(utf8.size());
    std::size_t position = 0;
    while (position < utf8.size()) {
        std::size_t asciiEnd = position;
        while (asciiEnd < utf8.size() && isAscii(static_cast<unsigned char>(utf8[asciiEnd])))
            ++asciiEnd;
        out.append(utf8.data() + position, asciiEnd - position);
        std::size_t runEnd = asciiEnd;
        while (runEnd < utf8.size() && !isAscii(static_cast<unsigned char>(utf8[runEnd])))
            ++runEnd;
        std::string_view run = utf8.substr(asciiEnd, runEnd - asciiEnd);
        std::size_t mark = out.size();
        if (!appendFromTable(run, out)) {
            out.resize(mark);
            out += base::utf8ToGbkLossy(run);
        }
        position = runEnd;
    }
    return out;
}

} // namespace xml
