// KitTextBlockWriter: a text cell's bytes, sixteen at a time where the processor can, and
// the quoted cells.
#include "kit/KitTextBlockWriter.h"

#include <algorithm>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace vorlane {

void KitTextBlockWriter::CopyCellBytes(char* out, const char* text, std::size_t n)
{
    std::size_t i = 0;
#ifdef __SSE2__
    const __m128i tab = _mm_set1_epi8('\t'), cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
    const __m128i zero = _mm_setzero_si128(), space = _mm_set1_epi8(' ');
    for (; n - i >= 16; i += 16) {
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
        const __m128i breaks = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(b, tab), _mm_cmpeq_epi8(b, cr)),
                                            _mm_or_si128(_mm_cmpeq_epi8(b, lf), _mm_cmpeq_epi8(b, zero)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                         _mm_or_si128(_mm_andnot_si128(breaks, b), _mm_and_si128(breaks, space)));
    }
#endif
    for (; i < n; ++i)
        out[i] = KitTextCellByte(text[i]);
}

std::size_t KitTextBlockWriter::QuotedCellSize(const char* text, std::size_t n)
{
    return n + 2 + static_cast<std::size_t>(std::count(text, text + n, '"'));
}

void KitTextBlockWriter::PutQuotedCell(char* out, const char* text, std::size_t n)
{
    WriteKitTextCell(text, n, true, [&out](char c) { *out++ = c; });
}

}  // namespace vorlane
