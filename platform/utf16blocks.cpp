// Blocks of eight units, written as UTF-8 one unit at a time or with one byte shuffle.
#include "utf16blocks.h"

#include <array>
#include <bit>
#include <cstdint>

#if defined(__SSE2__) && (defined(__x86_64__) || defined(__i386__))
#define QUENDRIL_BYTE_SHUFFLE 1
#include <emmintrin.h>
#include <tmmintrin.h>
#endif

namespace quendril {

std::size_t encodePortably(const char16_t units[8], int run, char* out) {
    char* const start = out;
    for (int i = 0; i < run; ++i) { // one byte or two, without a branch
        const char16_t unit = units[i];
        const bool two = unit >= 0x80;
        out[0] = static_cast<char>(two ? 0xC0 | (unit >> 6) : unit);
        out[1] = static_cast<char>(0x80 | (unit & 0x3F));
        out += 1 + two;
    }
    return static_cast<std::size_t>(out - start);
}

#if defined(QUENDRIL_BYTE_SHUFFLE)

namespace {

// For each choice of which of the eight units take two bytes (a bit each): which bytes of the
// units' two-byte lanes make their UTF-8, in order.
using Gather = std::array<std::uint8_t, 16>;

constexpr std::array<Gather, 256> makeGathers() {
    std::array<Gather, 256> gathers{};
    for (unsigned twoBytes = 0; twoBytes < 256; ++twoBytes) {
        Gather& gather = gathers[twoBytes];
        std::size_t length = 0;
        for (std::uint8_t unit = 0; unit < 8; ++unit) {
            gather[length++] = static_cast<std::uint8_t>(2 * unit);
            if (twoBytes >> unit & 1)
                gather[length++] = static_cast<std::uint8_t>(2 * unit + 1);
        }
        for (; length < gather.size(); ++length)
            gather[length] = 0x80; // a zero byte
    }
    return gathers;
}

constexpr std::array<Gather, 256> kGathers = makeGathers();

} // namespace

__attribute__((target("ssse3"))) std::size_t encodeShuffled(const char16_t units[8], int run,
                                                            char* out) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units));
    // Each unit's lane holds its first UTF-8 byte and, above it, its second if it has one.
    const __m128i two = _mm_cmpgt_epi16(block, _mm_set1_epi16(0x7F));
    const __m128i lead = _mm_or_si128(_mm_srli_epi16(block, 6), _mm_set1_epi16(0xC0));
    const __m128i first = _mm_or_si128(_mm_and_si128(two, lead), _mm_andnot_si128(two, block));
    const __m128i second = _mm_slli_epi16(
        _mm_or_si128(_mm_and_si128(block, _mm_set1_epi16(0x3F)), _mm_set1_epi16(0x80)), 8);
    const unsigned twoBytes =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(two, two))) & 0xFFu;
    const __m128i gather =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(kGathers[twoBytes].data()));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out),
                     _mm_shuffle_epi8(_mm_or_si128(first, second), gather));
    return static_cast<std::size_t>(run) +
           static_cast<std::size_t>(std::popcount(twoBytes & ((1u << run) - 1)));
}

bool canShuffleBytes() {
    static const bool can = __builtin_cpu_supports("ssse3");
    return can;
}

#else

std::size_t encodeShuffled(const char16_t units[8], int run, char* out) {
    return encodePortably(units, run, out);
}

bool canShuffleBytes() {
    return false;
}

#endif

} // namespace quendril
