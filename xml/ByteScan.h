#pragma once
// Finding markup bytes sixteen at a time: the loader's passes over a document spend most of
// their time looking for a few byte values, which one vector compare answers for a whole block.
//
// Processors with SSE2 (every x86-64) use its compares; others get a portable form, which the
// tests also build on x86-64 by defining XML_BYTE_SCAN_PORTABLE. Each form lives in its own
// inline namespace, so both can be linked into one program.
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#if !defined(XML_BYTE_SCAN_PORTABLE) && (defined(__SSE2__) || defined(_M_X64))
#include <emmintrin.h>
#define XML_BYTE_SCAN_SSE2 1
#endif

namespace xml {

inline constexpr std::size_t kScanBlock = 16;

// The `Word` at `bytes` (sizeof(Word) readable bytes), in native byte order.
template <typename Word>
Word wordAt(const char* bytes)
{
    Word word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

#ifdef XML_BYTE_SCAN_SSE2
inline namespace sse2 {

// Bit i is set when byte i of the block at `block` (16 readable bytes) equals `byte`.
inline std::uint32_t blockMatches(const char* block, char byte)
{
    __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block));
    return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(byte))));
}

// Bit i is set when byte i of the block at `block` has its high bit set (is not ASCII).
inline std::uint32_t blockHighBits(const char* block)
{
    return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(block))));
}

#else
inline namespace portable {

// The high bits of the eight bytes of `word`, gathered into bits 0 to 7 (byte i to bit i).
inline std::uint32_t gatherHighBits(std::uint64_t highs)
{
    static_assert(std::endian::native == std::endian::little, "byte i of a word is its bits 8i to 8i+7");
    return static_cast<std::uint32_t>(((highs >> 7) * 0x0102040810204080u) >> 56);
}

// The high bit of every byte of `word` that equals `byte`, exactly (no borrow between bytes).
inline std::uint64_t wordMatches(std::uint64_t word, char byte)
{
    constexpr std::uint64_t kLows = 0x7F7F7F7F7F7F7F7Fu;
    std::uint64_t differs = word ^ (0x0101010101010101u * static_cast<unsigned char>(byte));
    return ~(((differs & kLows) + kLows) | differs) & ~kLows;
}

inline std::uint32_t blockMatches(const char* block, char byte)
{
    return gatherHighBits(wordMatches(wordAt<std::uint64_t>(block), byte))
        | gatherHighBits(wordMatches(wordAt<std::uint64_t>(block + 8), byte)) << 8;
}

inline std::uint32_t blockHighBits(const char* block)
{
    constexpr std::uint64_t kHighs = 0x8080808080808080u;
    return gatherHighBits(wordAt<std::uint64_t>(block) & kHighs) | gatherHighBits(wordAt<std::uint64_t>(block + 8) & kHighs) << 8;
}

#endif

// Which markup bytes a text holds, gathered piece by piece in one pass.
struct MarkupCensus {
    std::size_t opens = 0; // "<" bytes: a bound on the number of elements
    bool hasBang = false;  // some "!": only then can a CDATA section start
    bool hasAt = false;    // some "@": only then can a marker occur in the text

    // Counts the bytes of `text` in.
    void add(std::string_view text)
    {
        std::size_t at = 0;
#ifdef XML_BYTE_SCAN_SSE2
        // "<" matches count down per byte lane (each is -1) for up to 255 blocks before the lanes
        // are summed: no per-block population count, which is a library call without POPCNT.
        const __m128i open = _mm_set1_epi8('<');
        const __m128i bang = _mm_set1_epi8('!');
        const __m128i atSign = _mm_set1_epi8('@');
        __m128i bangs = _mm_setzero_si128();
        __m128i atSigns = _mm_setzero_si128();
        while (at + kScanBlock <= text.size()) {
            __m128i lanes = _mm_setzero_si128();
            for (int blocks = 0; blocks < 255 && at + kScanBlock <= text.size(); ++blocks, at += kScanBlock) {
                __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
                lanes = _mm_sub_epi8(lanes, _mm_cmpeq_epi8(bytes, open));
                bangs = _mm_or_si128(bangs, _mm_cmpeq_epi8(bytes, bang));
                atSigns = _mm_or_si128(atSigns, _mm_cmpeq_epi8(bytes, atSign));
            }
            __m128i sums = _mm_sad_epu8(lanes, _mm_setzero_si128());
            opens += static_cast<std::size_t>(_mm_cvtsi128_si32(sums) + _mm_cvtsi128_si32(_mm_unpackhi_epi64(sums, sums)));
        }
        hasBang = hasBang || _mm_movemask_epi8(bangs) != 0;
        hasAt = hasAt || _mm_movemask_epi8(atSigns) != 0;
#else
        for (; at + kScanBlock <= text.size(); at += kScanBlock) {
            opens += static_cast<std::size_t>(std::popcount(blockMatches(text.data() + at, '<')));
            hasBang = hasBang || blockMatches(text.data() + at, '!') != 0;
            hasAt = hasAt || blockMatches(text.data() + at, '@') != 0;
        }
#endif
        for (; at < text.size(); ++at) {
            opens += text[at] == '<';
            hasBang = hasBang || text[at] == '!';
            hasAt = hasAt || text[at] == '@';
        }
    }
};

} // inline namespace
} // namespace xml
