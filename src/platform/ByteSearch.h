// FindByte and CountByte: the first place and the count of a byte in a range, sixteen bytes at
// a time where the processor can (some C libraries look at one byte at a time).
#pragma once

#include <cstddef>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace vorlane {

// The first c in [p, last), or null when there is none, as memchr gives it.
inline const char* FindByte(const char* p, const char* last, char c)
{
#ifdef __SSE2__
    const __m128i wanted = _mm_set1_epi8(c);
    for (; last - p >= 16; p += 16) {
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        if (const int found = _mm_movemask_epi8(_mm_cmpeq_epi8(b, wanted)))
            return p + __builtin_ctz(static_cast<unsigned>(found));
    }
    for (; p != last; ++p) {
        if (*p == c)
            return p;
    }
    return nullptr;
#else
    return static_cast<const char*>(std::memchr(p, c, static_cast<std::size_t>(last - p)));
#endif
}

// How many times c occurs in [p, last): sixteen byte counters, each taking at most 255 runs
// of sixteen bytes before they are summed.
inline std::size_t CountByte(const char* p, const char* last, char c)
{
    std::size_t n = 0;
#ifdef __SSE2__
    const __m128i wanted = _mm_set1_epi8(c);
    const __m128i zero = _mm_setzero_si128();
    while (last - p >= 16) {
        const std::ptrdiff_t runs = (last - p) / 16 < 255 ? (last - p) / 16 : 255;
        const char* const stop = p + 16 * runs;
        __m128i counts = zero;
        for (; p != stop; p += 16) {
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            counts = _mm_sub_epi8(counts, _mm_cmpeq_epi8(b, wanted));  // a match is -1
        }
        const __m128i sums = _mm_sad_epu8(counts, zero);  // the two halves' sums
        n += static_cast<std::size_t>(_mm_cvtsi128_si32(sums)) + static_cast<std::size_t>(_mm_extract_epi16(sums, 4));
    }
#endif
    for (; p != last; ++p)
        n += *p == c;
    return n;
}

}  // namespace vorlane
