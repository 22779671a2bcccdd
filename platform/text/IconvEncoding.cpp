// base/Encoding.h over iconv.
#include "base/Encoding.h"

#include "base/Utf8.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>

namespace base {
namespace {

// Owns one iconv handle for the life of one conversion call.
class Converter {
public:
    // iconv_open takes the target first, so the arguments are swapped here.
    Converter(const char* from, const char* to) : m_handle(iconv_open(to, from)) { }
    ~Converter()
    {
        if (valid())
            iconv_close(m_handle);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // iconv_open reports failure as (iconv_t)-1, so that value marks an unknown pair of charset
    // names.
    bool valid() const { return m_handle != reinterpret_cast<iconv_t>(-1); }

    // Converts as much as possible; returns false at the first invalid or unrepresentable
    // sequence, leaving `in` at it and the converted prefix appended to `out`.
    bool run(std::string_view& in, std::string& out)
    {
        // Output goes through a 4096-byte buffer. E2BIG only means the buffer filled, so the loop
        // drains it and continues.
        char buffer[4096];
        while (!in.empty()) {
            char* src = const_cast<char*>(in.data());
            size_t srcLeft = in.size();
            char* dst = buffer;
            size_t dstLeft = sizeof buffer;
            size_t rc = iconv(m_handle, &src, &srcLeft, &dst, &dstLeft);
            // errno is saved before append(), which could change it.
            int error = errno;
            out.append(buffer, static_cast<size_t>(dst - buffer));
            // `in` drops exactly the consumed bytes, so on failure it starts at the bad or
            // incomplete sequence.
            in.remove_prefix(in.size() - srcLeft);
            if (rc == static_cast<size_t>(-1) && error != E2BIG)
                return false;
        }
        // The flush writes any closing shift sequence that returns a stateful target to its
        // initial state.
        return flush(out);
    }

    // Clears shift state after a skip, so conversion resumes from the initial state.
    void resetState() { iconv(m_handle, nullptr, nullptr, nullptr, nullptr); }

private:
    bool flush(std::string& out)
    {
        char buffer[64];
        char* dst = buffer;
        size_t dstLeft = sizeof buffer;
        if (iconv(m_handle, nullptr, nullptr, &dst, &dstLeft) == static_cast<size_t>(-1))
            return false;
        out.append(buffer, static_cast<size_t>(dst - buffer));
        return true;
    }

    iconv_t m_handle;
};

// Returns null for unknown charset names or for any bad sequence; there is no partial result.
std::optional<std::string> convertStrict(std::string_view input, const char* from, const char* to)
{
    Converter converter(from, to);
    if (!converter.valid())
        return std::nullopt;
    std::string out;
    out.reserve(input.size() * 3 / 2 + 8);
    if (!converter.run(input, out))
        return std::nullopt;
    return out;
}

// How much of `input` one replacement stands for, and how many replacements it takes.
struct Skip {
    std::size_t bytes;
    std::size_t replacements;
};

using SkipRule = Skip (*)(std::string_view input);

Skip oneByte(std::string_view) { return {1, 1}; }

// A well-formed character the target lacks is one "?" per UTF-16 unit, as the platform's wide
// conversion gives; only bytes that start no character are replaced one by one.
Skip oneUtf16Unit(std::string_view input)
{
    const std::size_t length = utf8CharacterLength(input);
    return length == 0 ? Skip {1, 1} : Skip {length, utf16UnitsOf(length)};
}

std::string convertLossy(std::string_view input, const char* from, const char* to, std::string_view replacement, SkipRule skip)
{
    Converter converter(from, to);
    std::string out;
    if (!converter.valid())
        return out;
    out.reserve(input.size() * 3 / 2 + 8);
    // run() fails with input left at a bad or incomplete sequence. An empty input here means the
    // final flush failed, which costs one replacement.
    while (!converter.run(input, out)) {
        if (input.empty()) {
            out.append(replacement);
            break;
        }
        // Under oneUtf16Unit, a character the target lacks that needs two UTF-16 units becomes two
        // replacements, while a byte that starts no character becomes one.
        const Skip skipped = skip(input);
        for (std::size_t i = 0; i < skipped.replacements; ++i)
            out.append(replacement);
        // min() keeps a rule that claims more bytes than remain from overrunning the view.
        input.remove_prefix(std::min(skipped.bytes, input.size()));
        converter.resetState();
    }
    return out;
}

std::u16string toU16(const std::string& bytes)
{
    // Pairs bytes little-endian: 0x41 0x00 gives u'A'. An odd trailing byte is dropped.
    std::u16string out(bytes.size() / 2, u'\0');
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) | (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
    return out;
}

std::string fromU16(std::u16string_view units)
{
    std::string out(units.size() * 2, '\0');
    for (size_t i = 0; i < units.size(); ++i) {
        // Low byte first, matching the UTF-16LE name passed to iconv.
        out[2 * i] = static_cast<char>(units[i] & 0xFF);
        out[2 * i + 1] = static_cast<char>(units[i] >> 8);
    }
    return out;
}

std::optional<std::u16string> toUtf16(std::string_view input, const char* from)
{
    auto bytes = convertStrict(input, from, "UTF-16LE");
    if (!bytes)
        return std::nullopt;
    return toU16(*bytes);
}

} // namespace

std::optional<std::string> convertCharset(std::string_view input, const char* from, const char* to)
{
    return convertStrict(input, from, to);
}

std::optional<std::string> gbkToUtf8(std::string_view gbk) { return convertStrict(gbk, "GBK", "UTF-8"); }
std::optional<Text> utf8ToGbk(std::string_view utf8) { return convertStrict(utf8, "UTF-8", "GBK"); }
std::optional<std::u16string> gbkToUtf16(std::string_view gbk) { return toUtf16(gbk, "GBK"); }
std::optional<std::u16string> utf8ToUtf16(std::string_view utf8) { return toUtf16(utf8, "UTF-8"); }
std::optional<Text> utf16ToGbk(std::u16string_view utf16) { return convertStrict(fromU16(utf16), "UTF-16LE", "GBK"); }
std::optional<std::string> utf16ToUtf8(std::u16string_view utf16) { return convertStrict(fromU16(utf16), "UTF-16LE", "UTF-8"); }

// Here each GBK byte that cannot be converted gets one copy of the replacement bytes.
std::string gbkToUtf8Lossy(std::string_view gbk) { return convertLossy(gbk, "GBK", "UTF-8", "\xEF\xBF\xBD", oneByte); }
Text utf8ToGbkLossy(std::string_view utf8) { return convertLossy(utf8, "UTF-8", "GBK", "?", oneUtf16Unit); }
std::string toUtf8Lossy(std::string_view input, const char* from) { return convertLossy(input, from, "UTF-8", "\xEF\xBF\xBD", oneByte); }

} // namespace base
