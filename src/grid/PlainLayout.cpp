// PlainLayout: lines indexed sixteen bytes at a time, cells read to the next separator.
#include "grid/PlainLayout.h"

#include "grid/CellNumber.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace vorlane {

#ifdef __SSE2__
namespace {

// The cell starts among the line's bytes from i on, sixteen at a time while sixteen are left:
// a mask of the separators (tab, space, comma, zero) gives the cell bytes, and a cell byte
// after one that is not starts a cell. previous says whether the byte before i is a cell
// byte. Returns where the bytes left over begin.
std::uint32_t AddCellStarts16(const char* text, std::uint32_t i, std::uint32_t last, std::uint32_t* out,
                              std::size_t& k, unsigned& previous)
{
    const __m128i tab = _mm_set1_epi8('\t'), space = _mm_set1_epi8(' '), comma = _mm_set1_epi8(',');
    const __m128i zero = _mm_setzero_si128();
    for (; last - i >= 16; i += 16) {
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
        const __m128i separators = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(b, tab), _mm_cmpeq_epi8(b, space)),
                                                _mm_or_si128(_mm_cmpeq_epi8(b, comma), _mm_cmpeq_epi8(b, zero)));
        const unsigned cells = ~static_cast<unsigned>(_mm_movemask_epi8(separators)) & 0xFFFFu;
        for (unsigned starts = cells & ~((cells << 1) | previous); starts; starts &= starts - 1)
            out[k++] = i + static_cast<std::uint32_t>(__builtin_ctz(starts));
        previous = cells >> 15;
    }
    return i;
}

}  // namespace
#endif

void PlainLayout::Index()
{
    IndexLinesInParts(m_text, [this](IndexPart& part, std::uint32_t first, std::uint32_t last) {
        AddLine(part, first, last);
    });
}

// The bytes the sixteen-byte step leaves go one at a time with no branch on them: every
// offset is written and the count advances past cell starts.
void PlainLayout::AddLine(IndexPart& part, std::uint32_t first, std::uint32_t last) const
{
    const std::size_t room = (last - first) / 2 + 2;
    if (part.row.size() < room)
        part.row.resize(std::max(room, std::size_t(256)));
    const auto* text = reinterpret_cast<const unsigned char*>(m_text.bytes.data());
    std::uint32_t* const out = part.row.data();
    std::size_t k = 0;
    unsigned previous = 0;
    std::uint32_t i = first;
#ifdef __SSE2__
    i = AddCellStarts16(m_text.bytes.data(), first, last, out, k, previous);
#endif
    // a line's first cell mostly starts with a visible byte; else the bytes are looked at
    unsigned seen = k > 0 ? kByteClasses[text[out[0]]] : 0;
    for (std::uint32_t j = first; j < i && !(seen & kVisible); ++j)
        seen |= kByteClasses[text[j]];
    for (; i < last; ++i) {
        const unsigned bits = kByteClasses[text[i]];
        const unsigned cell = bits & kCellByte;
        out[k] = i;
        k += cell & ~previous;
        previous = cell;
        seen |= bits;
    }
    if (!(seen & kVisible))
        return;
    part.colCount = std::max(part.colCount, static_cast<int>(k));
    part.cells.AddRow(out, k);
}

const char* PlainLayout::CellEnd(const char* first, const char* end) const
{
    const char* last = first;
    while (last != end && IsCellByte(*last))
        ++last;
    return last;
}

double PlainLayout::NumberOf(const char* first, const char* last) const
{
    return WholeCellNumber(first, last);
}

void PlainLayout::ConvertRows(const int* columns, double* const* outs, std::size_t count, std::size_t first,
                              std::size_t last) const
{
    const char* const text = m_text.bytes.data();
    const char* const end = text + m_text.bytes.size();
    ConvertCellRows(m_text, columns, outs, count, first, last,
                    [text, end](int, std::size_t, std::uint32_t start) {
                        return CellNumberAt(text + start, end);
                    });
}

}  // namespace vorlane
