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

// The numbers of the cells of rows [first, last) of count columns (at most kMaxColumns):
// those of columns[j] into outs[j], from outs[j][0] for row first; value(column, row, start)
// gives the number of the cell that starts at text offset start, NaN stands for a missing
// cell. The cells are converted a batch of rows at a time: their starts are found first, and
// each row's cells are asked for from memory sixteen rows before they are read, so the reads
// of rows far apart in the text (a long row of many columns) overlap instead of waiting one
// after the other. The columns of a row are read one after the other, while its bytes are at
// hand.
template <std::size_t kMaxColumns, class CellValue>
void ConvertCellRows(const GridText& text, const int* columns, double* const* outs, std::size_t count,
                     std::size_t first, std::size_t last, CellValue&& value)
{
    constexpr std::size_t kBatch = 256;
    constexpr std::size_t kAhead = 16;  // rows between asking for their bytes and reading them
    constexpr std::uint32_t kNoCell = 0xFFFFFFFFu;  // beyond every text
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    const char* const bytes = text.bytes.data();
    const CellIndex& cells = text.cells;
    const auto ask = [bytes](std::uint32_t start) {
        if (start != kNoCell)
            __builtin_prefetch(bytes + start);
    };
    std::uint32_t starts[kMaxColumns][kBatch];
    const std::uint32_t* const lastColumn = starts[count - 1];
    for (std::size_t row = first, done = 0; row < last; row += kBatch, done += kBatch) {
        const std::size_t n = std::min(kBatch, last - row);
        for (std::size_t j = 0; j < count; ++j) {
            const auto c = static_cast<std::size_t>(columns[j]);
            for (std::size_t k = 0; k < n; ++k)
                starts[j][k] = c < cells.Cells(row + k) ? cells.Start(row + k, c) : kNoCell;
        }
        for (std::size_t k = 0; k < std::min(n, kAhead); ++k) {
            ask(starts[0][k]);
            ask(lastColumn[k]);
        }
        for (std::size_t k = 0; k < n; ++k) {
            if (k + kAhead < n) {
                ask(starts[0][k + kAhead]);
                ask(lastColumn[k + kAhead]);
            }
            for (std::size_t j = 0; j < count; ++j) {
                const std::uint32_t start = starts[j][k];
                outs[j][done + k] = start == kNoCell ? kNaN : value(columns[j], row + k, start);
            }
        }
    }
}

}  // namespace vorlane
