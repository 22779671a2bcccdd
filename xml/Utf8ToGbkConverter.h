#pragma once
// UTF-8 to GBK conversion for whole documents, with the results of base::utf8ToGbkLossy.
//
// Documents are mostly ASCII markup, which passes through unchanged; the other characters go
// through a code-point table built once from base's converter, so a load stays one linear pass.
// Sequences the table cannot answer (invalid UTF-8, characters GBK lacks) are handed to base.
#include "base/Text.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace xml {

class Utf8ToGbkConverter {
public:
    // The shared converter; its table is built on first use (thread-safe).
    static const Utf8ToGbkConverter& instance();

    // `utf8` converted to GBK; never fails (offending bytes become "?").
    base::Text convert(std::string_view utf8) const;

private:
    Utf8ToGbkConverter();
    // Appends the GBK form of a run of non-ASCII bytes; false when the table cannot answer it.
    bool appendFromTable(std::string_view run, base::Text& out) const;

    // GBK code by BMP code point: 0 = not in the table, <= 0xFF one byte, else lead << 8 | trail.
    std::array<std::uint16_t, 0x10000> m_gbkByCodePoint {};
};

} // namespace xml
