#include "xml/Utf8ToGbkConverter.h"

#include "base/Encoding.h"
#include "base/Utf8.h"
#include "xml/ByteScan.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace xml {
namespace {

bool isAscii(unsigned char byte) { return byte < 0x80; }
bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Decodes one well-formed two- or three-byte sequence at the start of `run`; returns its length,
// or 0 for anything else (invalid, overlong, surrogate, four-byte: none of them is in GBK).
inline std::size_t decodeBmp(std::string_view run, char32_t& codePoint)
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

// The table form of one GBK character, or 0 when `gbk` is not one.
std::uint16_t tableCode(std::string_view gbk)
{
    auto byte = [&](std::size_t at) { return static_cast<unsigned char>(gbk[at]); };
    if (gbk.size() == 1 && byte(0) >= 0x80)
        return byte(0);
    if (gbk.size() == 2 && byte(0) >= 0x81 && byte(0) <= 0xFE && byte(1) >= 0x40 && byte(1) <= 0xFE)
        return static_cast<std::uint16_t>(byte(0) << 8 | byte(1));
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
// table holds exactly what base would answer. Other characters are asked about when first met.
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
        if (encoded[i] && decodeBmp(characters[i], codePoint) == characters[i].size())
            m_gbkByCodePoint[codePoint].store(tableCode(*encoded[i]), std::memory_order_relaxed);
    }
}

std::size_t Utf8ToGbkConverter::writeCharacter(char32_t codePoint, std::string_view utf8, char* out) const
{
    std::atomic<std::uint16_t>& entry = m_gbkByCodePoint[codePoint];
    std::uint16_t gbk = entry.load(std::memory_order_relaxed);
    if (gbk == kUnknown) {
        base::Text answer = base::utf8ToGbkLossy(utf8);
        gbk = answer == "?" ? kNotInGbk : tableCode(answer);
        if (gbk == kUnknown)
            gbk = kNotInGbk; // an answer that is not one character: keep the "?" form
        entry.store(gbk, std::memory_order_relaxed);
    }
    if (gbk == kNotInGbk) {
        out[0] = '?';
        return 1;
    }
    if (gbk <= 0xFF) {
        out[0] = static_cast<char>(gbk);
        return 1;
    }
    out[0] = static_cast<char>(gbk >> 8);
    out[1] = static_cast<char>(gbk & 0xFF);
    return 2;
}

// Output goes through a small buffer that stays in the nearest cache and is handed on when full.
void Utf8ToGbkConverter::convert(std::string_view utf8, const std::function<void(std::string_view)>& sink) const
{
    constexpr std::size_t kBufferSize = 8192;
    char buffer[kBufferSize];
    std::size_t buffered = 0;
    auto makeRoom = [&](std::size_t bytes) {
        if (buffered + bytes > kBufferSize) {
            sink(std::string_view(buffer, buffered));
            buffered = 0;
        }
    };
    const char* in = utf8.data();
    const std::size_t size = utf8.size();
    std::size_t read = 0;
    while (read < size) {
        // ASCII passes through a block at a time; a block's bytes from its first non-ASCII
        // byte on are copied too and then overwritten.
        while (read + kScanBlock <= size) {
            makeRoom(kScanBlock);
            std::uint32_t highs = blockHighBits(in + read);
            std::memcpy(buffer + buffered, in + read, kScanBlock);
            std::size_t ascii = highs == 0 ? kScanBlock : static_cast<std::size_t>(std::countr_zero(highs));
            read += ascii;
            buffered += ascii;
            if (ascii < kScanBlock)
                break;
        }
        for (; read < size && isAscii(static_cast<unsigned char>(in[read])); ++read) {
            makeRoom(1);
            buffer[buffered++] = in[read];
        }
        // Then a run of other characters, usually Chinese text; "?" replaces byte for byte, so
        // no character takes more room than its UTF-8 form.
        while (read < size && !isAscii(static_cast<unsigned char>(in[read]))) {
            makeRoom(3);
            char32_t codePoint = 0;
            std::size_t length = decodeBmp(utf8.substr(read), codePoint);
            std::uint16_t gbk = length == 0 ? kUnknown : m_gbkByCodePoint[codePoint].load(std::memory_order_relaxed);
            if (gbk > 0xFF && gbk != kNotInGbk) { // the common case of a Chinese character
                buffer[buffered++] = static_cast<char>(gbk >> 8);
                buffer[buffered++] = static_cast<char>(gbk & 0xFF);
                read += length;
            } else if (length == 0) {
                // A character past the BMP is never in GBK: one "?" per UTF-16 unit, as base writes.
                const std::size_t whole = base::utf8CharacterLength(utf8.substr(read));
                const std::size_t marks = whole == 0 ? 1 : base::utf16UnitsOf(whole);
                std::fill_n(buffer + buffered, marks, '?');
                buffered += marks;
                read += std::max<std::size_t>(whole, 1);
            } else {
                buffered += writeCharacter(codePoint, utf8.substr(read, length), buffer + buffered);
                read += length;
            }
        }
    }
    sink(std::string_view(buffer, buffered));
}

} // namespace xml
