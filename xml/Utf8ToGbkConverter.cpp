#include "xml/Utf8ToGbkConverter.h"

#include "base/Encoding.h"

#include <optional>
#include <string>
#include <vector>

namespace xml {
namespace {

bool isAscii(unsigned char byte) { return byte < 0x80; }
bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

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

// Strict conversion of items [first, last) through `convert`, answers stored by index.
template <typename Convert>
void convertEach(const std::vector<std::string>& items, std::size_t first, std::size_t last, Convert convert,
    std::vector<std::optional<std::string>>& answers)
{
    if (first == last)
        return;
    std::string joined;
    for (std::size_t i = first; i < last; ++i) {
        joined += items[i];
        joined += '\n';
    }
    if (std::optional<std::string> converted = convert(joined)) {
        std::vector<std::string_view> pieces;
        std::string_view rest(*converted);
        for (std::size_t end = rest.find('\n'); end != std::string_view::npos; end = rest.find('\n')) {
            pieces.push_back(rest.substr(0, end));
            rest.remove_prefix(end + 1);
        }
        if (pieces.size() == last - first) {
            for (std::size_t i = first; i < last; ++i)
                answers[i] = std::string(pieces[i - first]);
            return;
        }
    }
    if (last - first == 1)
        return;
    std::size_t middle = first + (last - first) / 2;
    convertEach(items, first, middle, convert, answers);
    convertEach(items, middle, last, convert, answers);
}

} // namespace

const Utf8ToGbkConverter& Utf8ToGbkConverter::instance()
{
    static const Utf8ToGbkConverter converter;
    return converter;
}

// Built from base's strict conversions, each answering a batch of characters joined by "\n"
// (never part of a GBK character); a batch that fails is halved until the culprits stand alone.
// First every double-byte GBK code is decoded, then each character found is encoded back, so the
// table holds exactly what base would answer. Characters outside it are left to base at load time.
Utf8ToGbkConverter::Utf8ToGbkConverter()
{
    std::vector<std::string> codes;
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            if (trail != 0x7F)
                codes.push_back({ static_cast<char>(lead), static_cast<char>(trail) });
        }
    }
    std::vector<std::optional<std::string>> decoded(codes.size());
    convertEach(codes, 0, codes.size(), base::gbkToUtf8, decoded);
    std::vector<std::string> characters;
    for (const std::optional<std::string>& utf8 : decoded) {
        if (utf8)
            characters.push_back(*utf8);
    }
    std::vector<std::optional<std::string>> encoded(characters.size());
    convertEach(characters, 0, characters.size(), base::utf8ToGbk, encoded);
    for (std::size_t i = 0; i < characters.size(); ++i) {
        char32_t codePoint = 0;
        if (!encoded[i] || decodeBmp(characters[i], codePoint) != characters[i].size())
            continue;
        const std::string& gbk = *encoded[i];
        auto byte = [&](std::size_t at) { return static_cast<unsigned char>(gbk[at]); };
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
