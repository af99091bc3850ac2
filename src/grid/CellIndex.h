// CellIndex: where each cell of the grid's rows starts in its text, about a byte a cell.
//
// A row keeps the offset of its first cell; every later cell is kept as its distance from
// the cell before it, in one byte. A distance that does not fit (a cell 255 bytes or more
// after the one before it) is kept whole in a table of far cells beside the bytes. Rows are
// added in order, each as the offsets of its cells in increasing order. Every kMarkSteps-th
// step of the index has its cell's offset kept whole as a mark, so that a cell of a wide row
// is found from the mark before it, not from the row's start: finding any cell costs at most
// kMarkSteps steps however many cells the row has.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "grid/DefaultInitAllocator.h"

namespace vorlane {

class CellIndex {
public:
    void Clear();
    // Room for the rows and cells a text is expected to have.
    void Reserve(std::size_t rows, std::size_t cells);
    // Appends a row of count cells (none is a row too); starts must increase.
    void AddRow(const std::uint32_t* starts, std::size_t count);
    // Gives back room reserved beyond what the rows need.
    void ShrinkToFit();
    // The rows of every part in turn, as if they had been added to one index: the parts of a
    // text indexed side by side, joined in order (their offsets are the text's own). The parts
    // are copied side by side and freed as it returns.
    static CellIndex Join(std::vector<CellIndex> parts);

    std::size_t Rows() const { return m_firstCell.size(); }
    std::size_t Cells(std::size_t row) const
    {
        return m_firstStep[row + 1] - m_firstStep[row] + (m_firstCell[row] == kNoCells ? 0 : 1);
    }
    // The text offset of the cell (row < Rows(), column < Cells(row)).
    std::uint32_t Start(std::size_t row, std::size_t column) const
    {
        const std::size_t first = m_firstStep[row];
        const std::size_t marked = (first + column) / kMarkSteps * kMarkSteps;  // the last mark's step, + 1
        if (marked > first)
            return Walk(m_mark[marked / kMarkSteps - 1], marked, first + column - marked);
        return Walk(m_firstCell[row], first, column);
    }
    // The same, from an earlier cell of the row (from < column) that starts at offset at: the
    // steps between are walked, or the cell is found from its mark when they are many. A
    // reader of several cells of a row left to right takes each from the one before.
    std::uint32_t StartAfter(std::size_t row, std::size_t from, std::uint32_t at, std::size_t column) const
    {
        const std::size_t step = m_firstStep[row] + from;
        const std::size_t count = column - from;
        if (count == 1) {
            const std::uint8_t d = m_steps[step];
            return d == kFar ? FarStart(step) : at + d;
        }
        return count > kMarkSteps ? Start(row, column) : Walk(at, step, count);
    }
    // Where the steps of the row's cells lie, for a reader to ask for ahead of use.
    const void* StepsOf(std::size_t row) const { return m_steps.data() + m_firstStep[row]; }
    // Bytes the index holds.
    std::size_t Bytes() const;

private:
    static constexpr std::uint32_t kNoCells = 0xFFFFFFFFu;  // a row without cells
    static constexpr std::uint8_t kFar = 0xFF;               // a step kept in m_far
    static constexpr std::size_t kPadding = 16;              // zero bytes after the steps, for Load16
    static constexpr std::size_t kMarkSteps = 128;           // steps from one mark to the next
#ifdef __SSE2__
    // From kTaken + 16 - n on, sixteen bytes that keep the first n of sixteen (n from 0 to 16).
    alignas(16) static constexpr std::uint8_t kTaken[32] = {
        0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
#endif

    struct FarCell {
        std::uint32_t step;   // its step's index in m_steps
        std::uint32_t start;  // its text offset
    };

    // From the cell at offset at, count cells on over the steps from first on.
    std::uint32_t Walk(std::uint32_t at, std::size_t first, std::size_t count) const
    {
#ifdef __SSE2__
        return StartBy16(at, first, count);
#else
        return StartBy8(at, first, count);
#endif
    }
    // The marks of the row's steps (m_mark sized for them already).
    void PutMarks(std::size_t row);

#ifdef __SSE2__
    // From the first cell at offset at, column cells on over the steps from first on: sixteen
    // steps at a time, summed; from a far step among them on, counted one by one.
    std::uint32_t StartBy16(std::uint32_t at, std::size_t first, std::size_t column) const
    {
        const __m128i far = _mm_set1_epi8(static_cast<char>(kFar));
        __m128i sums = _mm_setzero_si128();
        __m128i fars = _mm_setzero_si128();
        std::size_t k = 0;
        for (; k + 16 <= column; k += 16) {
            const __m128i steps = Load16(first + k);
            fars = _mm_or_si128(fars, _mm_cmpeq_epi8(steps, far));
            sums = _mm_add_epi64(sums, _mm_sad_epu8(steps, _mm_setzero_si128()));
        }
        const __m128i taken = _mm_loadu_si128(reinterpret_cast<const __m128i*>(kTaken + 16 - (column - k)));
        const __m128i steps = _mm_and_si128(Load16(first + k), taken);  // the first column - k steps
        fars = _mm_or_si128(fars, _mm_cmpeq_epi8(steps, far));
        if (_mm_movemask_epi8(fars))
            return StepFrom(at, first, column);
        sums = _mm_add_epi64(sums, _mm_sad_epu8(steps, _mm_setzero_si128()));
        return at + static_cast<std::uint32_t>(_mm_cvtsi128_si32(sums) + _mm_cvtsi128_si32(_mm_srli_si128(sums, 8)));
    }
    __m128i Load16(std::size_t at) const
    {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(m_steps.data() + at));
    }
#else
    // The same eight steps at a time.
    std::uint32_t StartBy8(std::uint32_t at, std::size_t first, std::size_t column) const
    {
        std::size_t k = 0;
        for (; k + 8 <= column; k += 8) {
            const std::uint64_t word = Load8(first + k);
            if (HasFarStep(word))
                return StepFrom(at, first + k, column - k);
            at += ByteSum(word);
        }
        const std::size_t rest = column - k;  // 0 to 7: the word's first steps only
        if (rest == 0)
            return at;
        const std::uint64_t word = Load8(first + k) & (~std::uint64_t(0) >> (64 - 8 * rest));
        return HasFarStep(word) ? StepFrom(at, first + k, rest) : at + ByteSum(word);
    }
    std::uint64_t Load8(std::size_t at) const
    {
        std::uint64_t w;  // the step at `at` in the lowest byte
        std::memcpy(&w, m_steps.data() + at, sizeof w);
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
        w = __builtin_bswap64(w);
#endif
        return w;
    }
    static bool HasFarStep(std::uint64_t w)
    {
        const std::uint64_t inverse = ~w;  // a kFar byte is a zero byte of it
        return ((inverse - 0x0101010101010101ULL) & w & 0x8080808080808080ULL) != 0;
    }
    static std::uint32_t ByteSum(std::uint64_t w)
    {
        const std::uint64_t pairs = (w & 0x00FF00FF00FF00FFULL) + ((w >> 8) & 0x00FF00FF00FF00FFULL);
        return static_cast<std::uint32_t>((pairs * 0x0001000100010001ULL) >> 48);
    }
#endif
    // From the cell at offset at, count cells on over the steps from step on.
    std::uint32_t StepFrom(std::uint32_t at, std::size_t step, std::size_t count) const;
    std::uint32_t FarStart(std::size_t step) const;

    template <class T>
    using Array = std::vector<T, DefaultInitAllocator<T>>;  // sized without zeroing
    std::uint32_t StepCount() const { return m_firstStep.back(); }

    Array<std::uint32_t> m_firstCell;     // a row's first cell, kNoCells for none
    Array<std::uint32_t> m_firstStep{0};  // a row's first step in m_steps; Rows() + 1 entries
    Array<std::uint8_t> m_steps = Array<std::uint8_t>(kPadding, 0);  // the steps, then kPadding zero bytes
    Array<FarCell> m_far;                 // in the order of their steps
    // m_mark[m]: the offset of the cell after step (m + 1) * kMarkSteps - 1
    Array<std::uint32_t> m_mark;
};

}  // namespace vorlane
