#pragma once
// UTF-8 to GBK conversion for whole documents, with the results of base::utf8ToGbkLossy.
//
// Documents are mostly ASCII markup, which passes through unchanged; the other characters go
// through a code-point table built from base's converter, so a load stays one linear pass even
// for hostile input (base's lossy form is slow on characters GBK lacks). Bytes that start no
// well-formed sequence become "?" each, and a character GBK lacks one "?" per UTF-16 unit, as
// base's lossy form documents.
#include "base/Text.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <string_view>

namespace xml {

class Utf8ToGbkConverter {
public:
    // The shared converter; its table is built on first use (thread-safe).
    static const Utf8ToGbkConverter& instance();

    // Converts `utf8` to GBK and hands the result to `sink` in consecutive pieces of a few
    // kilobytes, so a caller can look at each piece while it is still in the nearest cache.
    // Never fails (offending bytes become "?").
    void convert(std::string_view utf8, const std::function<void(std::string_view)>& sink) const;

private:
    Utf8ToGbkConverter();
    // Writes the GBK form of one BMP character (never longer than `utf8`) to `out` and returns
    // its length, asking base (once per process) about characters the table does not know yet.
    std::size_t writeCharacter(char32_t codePoint, std::string_view utf8, char* out) const;

    static constexpr std::uint16_t kUnknown = 0;
    static constexpr std::uint16_t kNotInGbk = 0xFFFF; // base writes one "?"
    // GBK code by BMP code point: <= 0xFF one byte, else lead << 8 | trail. Entries are filled in
    // lazily from any thread; two threads can only ever store the same answer.
    mutable std::array<std::atomic<std::uint16_t>, 0x10000> m_gbkByCodePoint {};
};

} // namespace xml
