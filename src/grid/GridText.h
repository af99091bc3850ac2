// GridText: the text a grid holds, the index of its cells, and the passes over them that the
// text layouts share (lines indexed in parts side by side, cells converted a batch of rows at
// a time).
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "grid/CellIndex.h"
#include "grid/DefaultInitAllocator.h"
#include "platform/ParallelParts.h"
#include "text/Bytes.h"

namespace vorlane {

// The text as the grid holds it (sized without zeroing, since its parts are written side by
// side), where every cell starts, row after row, and the most cells of any row.
struct GridText {
    using Bytes = std::vector<char, DefaultInitAllocator<char>>;
    Bytes bytes;
    CellIndex cells;
    int colCount = 0;
};

// The least text a part of a copy or of the index is given: a large text is copied and
// indexed in parts side by side, so that its pages are first touched on several threads.
constexpr std::size_t kTextPart = 4u << 20;

// Byte classes of the indexer: bit 0 a byte of a cell, bit 1 a visible byte (a comma is
// both a separator and visible).
enum : unsigned char { kCellByte = 1, kVisible = 2 };

constexpr std::array<unsigned char, 256> MakeByteClasses()
{
    std::array<unsigned char, 256> classes{};
    for (int c = 0; c < 256; ++c) {
        const auto byte = static_cast<unsigned char>(c);
        const bool visible = IsVisibleByte(byte);
        const bool separator = IsSeparatorByte(byte) || c == '\0';
        classes[static_cast<std::size_t>(c)] =
            static_cast<unsigned char>((separator ? 0 : kCellByte) | (visible ? kVisible : 0));
    }
    return classes;
}

inline constexpr std::array<unsigned char, 256> kByteClasses = MakeByteClasses();

inline bool IsCellByte(char c)
{
    return kByteClasses[static_cast<unsigned char>(c)] & kCellByte;
}

// Ends the line of the text that starts at pos (before size) in place: a zero at its LF and
// at a CR before it. Gives the line's end; returns where the next line starts.
std::size_t CutLine(char* text, std::size_t pos, std::size_t size, std::size_t& end);

// One part of a text being indexed (the parts are indexed side by side): its rows, the cells
// of the row being laid out and the most cells of any of its rows.
struct IndexPart {
    CellIndex& cells;
    std::vector<std::uint32_t> row;
    int colCount = 0;
};

// Cells and rows the whole text will have, judged from its first part: room reserved once.
struct IndexEstimate {
    std::size_t cells;
    std::size_t rows;
};
IndexEstimate EstimateIndex(const char* text, std::size_t size);

// Where each of parts parts of the text starts, and the text's end: the starts of the lines
// after near equal shares of it.
std::vector<std::size_t> LineBounds(const char* text, std::size_t size, int parts);

// Indexes the text line by line: addLine(part, first, last) lays out the line [first, last)
// (cut in place by CutLine) as rows of the part. The text is cut into parts at line starts,
// each part's lines are indexed on a thread of its own, and the parts' indexes are joined in
// order: the rows come out as one pass over the text would lay them out.
template <class AddLine>
void IndexLinesInParts(GridText& text, AddLine&& addLine)
{
    const std::size_t size = text.bytes.size();
    const IndexEstimate estimate = EstimateIndex(text.bytes.data(), size);
    const int parts = PartsFor(size, kTextPart);
    const std::vector<std::size_t> bounds = LineBounds(text.bytes.data(), size, parts);
    std::vector<CellIndex> indexes(static_cast<std::size_t>(parts));
    std::vector<int> columns(static_cast<std::size_t>(parts));
    RunParts(parts, [&](int i) {
        const auto at = static_cast<std::size_t>(i);
        IndexPart part{indexes[at]};
        const double share = size ? static_cast<double>(bounds[at + 1] - bounds[at]) / static_cast<double>(size) : 1.0;
        part.cells.Reserve(static_cast<std::size_t>(static_cast<double>(estimate.rows) * share) + 16,
                           static_cast<std::size_t>(static_cast<double>(estimate.cells) * share) + 1024);
        for (std::size_t first = bounds[at], last = bounds[at + 1]; first < last;) {
            std::size_t end = 0;
            const std::size_t next = CutLine(text.bytes.data(), first, last, end);
            addLine(part, static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(end));
            first = next;
        }
        columns[at] = part.colCount;
    });
    text.colCount = *std::max_element(columns.begin(), columns.end());
    text.cells = CellIndex::Join(std::move(indexes));
    text.cells.ShrinkToFit();
}

// Where the cells of columns[0..count) start in the row, into out (kNoCell for a cell the row
// does not have): each found from the one before it when the columns increase.
inline constexpr std::uint32_t kNoCell = 0xFFFFFFFFu;  // beyond every text

inline void RowCellStarts(const CellIndex& cells, std::size_t row, const int* columns, std::size_t count,
                          std::uint32_t* out)
{
    const std::size_t n = cells.Cells(row);
    std::size_t from = 0;
    std::uint32_t at = 0;
    bool found = false;  // whether cell from, at offset at, is found
    for (std::size_t j = 0; j < count; ++j) {
        const auto c = static_cast<std::size_t>(columns[j]);  // a negative column is none
        if (c >= n) {
            out[j] = kNoCell;
            continue;
        }
        if (!found || c < from)
            at = cells.Start(row, c);
        else if (c > from)
            at = cells.StartAfter(row, from, at, c);
        from = c;
        found = true;
        out[j] = at;
    }
}

// The numbers of the cells of rows [first, last) of count columns: those of columns[j] into
// outs[j], from outs[j][0] for row first; value(column, row, start) gives the number of the
// cell that starts at text offset start, NaN stands for a missing cell. The rows are read one
// after the other and each row's cells in turn, while its bytes are at hand. They are read a
// batch of rows at a time: the cells' starts are found first, and each row's cells are asked
// for from memory sixteen rows before they are read, so the reads of rows far apart in the
// text (a long row of many columns) overlap instead of waiting one after the other.
template <class CellValue>
void ConvertCellRows(const GridText& text, const int* columns, double* const* outs, std::size_t count,
                     std::size_t first, std::size_t last, CellValue&& value)
{
    constexpr std::size_t kStartsRoom = 4096;  // the starts a batch finds ahead of its reads
    constexpr std::size_t kAhead = 16;         // rows between asking for their bytes and reading them
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    if (count > kStartsRoom) {  // very many columns: a share of them at a time
        for (std::size_t j = 0; j < count; j += kStartsRoom)
            ConvertCellRows(text, columns + j, outs + j, std::min(kStartsRoom, count - j), first, last, value);
        return;
    }
    if (count == 0)
        return;
    const std::size_t batch = std::min<std::size_t>(256, kStartsRoom / count);
    const char* const bytes = text.bytes.data();
    std::uint32_t starts[kStartsRoom];
    const auto ask = [&](std::size_t k) {  // the first and the last cell of the batch's row k
        if (starts[k * count] != kNoCell)
            __builtin_prefetch(bytes + starts[k * count]);
        if (starts[k * count + count - 1] != kNoCell)
            __builtin_prefetch(bytes + starts[k * count + count - 1]);
    };
    for (std::size_t row = first, done = 0; row < last; row += batch, done += batch) {
        const std::size_t n = std::min(batch, last - row);
        for (std::size_t k = 0; k < n; ++k)
            RowCellStarts(text.cells, row + k, columns, count, starts + k * count);
        for (std::size_t k = 0; k < std::min(n, kAhead); ++k)
            ask(k);
        for (std::size_t k = 0; k < n; ++k) {
            if (k + kAhead < n)
                ask(k + kAhead);
            const std::uint32_t* const rowStarts = starts + k * count;
            for (std::size_t j = 0; j < count; ++j) {
                const std::uint32_t start = rowStarts[j];
                outs[j][done + k] = start == kNoCell ? kNaN : value(columns[j], row + k, start);
            }
        }
    }
}

}  // namespace vorlane
