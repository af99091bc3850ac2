// TextParseGridModel: indexing the pasted text, cell access, column names and pre-selection.
#include "grid/TextParseGridModel.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "grid/CellNumber.h"
#include "grid/DelimitedFields.h"
#include "grid/LasCells.h"
#include "kit/ParallelParts.h"
#include "platform/COleDataSource.h"
#include "text/Bytes.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace vorlane {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr std::size_t kMaxText = 0x7FFFFFFF;  // offsets and row numbers stay 32-bit signed

// Byte classes of the indexer: bit 0 a byte of a cell, bit 1 a visible byte (a comma is
// both a separator and visible).
enum : unsigned char { kCellByte = 1, kVisible = 2 };

constexpr std::array<unsigned char, 256> MakeClasses()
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

constexpr std::array<unsigned char, 256> kClasses = MakeClasses();

bool IsCellByte(char c)
{
    return kClasses[static_cast<unsigned char>(c)] & kCellByte;
}

// Cells and rows the whole text will have, judged from its first part: room reserved once.
struct IndexEstimate {
    std::size_t cells;
    std::size_t rows;
};

IndexEstimate EstimateIndex(const char* text, std::size_t size)
{
    constexpr std::size_t kSample = 1 << 18;
    const std::size_t n = std::min(size, kSample);
    std::size_t cells = 0;
    std::size_t lines = 1;
    unsigned previous = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned cell = kClasses[static_cast<unsigned char>(text[i])] & kCellByte & (text[i] != '\n');
        cells += cell & ~previous;
        previous = cell;
        lines += text[i] == '\n';
    }
    const double scale = n ? static_cast<double>(size) / static_cast<double>(n) * 1.02 : 1.0;
    return {static_cast<std::size_t>(static_cast<double>(cells) * scale) + 1024,
            static_cast<std::size_t>(static_cast<double>(lines) * scale) + 16};
}

// The least text a part of a copy or of the index is given: a large text is copied and
// indexed in parts side by side, so that its pages are first touched on several threads.
constexpr std::size_t kTextPart = 4u << 20;

// Where each of parts parts of the text starts, and the text's end: the starts of the lines
// after near equal shares of it.
std::vector<std::size_t> LineBounds(const char* text, std::size_t size, int parts)
{
    std::vector<std::size_t> bounds(static_cast<std::size_t>(parts) + 1, size);
    bounds[0] = 0;
    for (std::size_t i = 1; i < bounds.size() - 1; ++i) {
        const std::size_t from = std::max(bounds[i - 1], size / static_cast<std::size_t>(parts) * i);
        const void* nl = from < size ? std::memchr(text + from, '\n', size - from) : nullptr;
        bounds[i] = nl ? static_cast<std::size_t>(static_cast<const char*>(nl) - text) + 1 : size;
    }
    return bounds;
}

// Copies the bytes before the first zero among from's size bytes to to, in parts side by
// side, and gives their count (size when none is zero). A part copies a stretch at a time,
// looked at for a zero first, and stops at the zero.
std::size_t CopyUpToZero(const char* from, std::size_t size, char* to)
{
    constexpr std::size_t kStretch = 64u << 10;
    const int parts = PartsFor(size, kTextPart);
    std::array<std::size_t, kMaxParts> zero{};  // a part's first zero, size for none
    RunParts(parts, [&](int part) {
        const std::size_t share = size / static_cast<std::size_t>(parts);
        const std::size_t last = part + 1 == parts ? size : share * static_cast<std::size_t>(part + 1);
        std::size_t at = share * static_cast<std::size_t>(part);
        zero[static_cast<std::size_t>(part)] = size;
        while (at < last) {
            const std::size_t n = std::min(kStretch, last - at);
            const void* z = std::memchr(from + at, 0, n);
            const std::size_t bytes = z ? static_cast<std::size_t>(static_cast<const char*>(z) - (from + at)) : n;
            std::memcpy(to + at, from + at, bytes);
            at += bytes;
            if (z) {
                zero[static_cast<std::size_t>(part)] = at;
                return;
            }
        }
    });
    return *std::min_element(zero.begin(), zero.begin() + parts);
}

std::string TrimBlanks(const char* first, const char* last)
{
    while (first != last && IsBlankByte(static_cast<unsigned char>(*first)))
        ++first;
    while (last != first && IsBlankByte(static_cast<unsigned char>(last[-1])))
        --last;
    return std::string(first, last);
}

// A first cell that stands before a header's names: a section mark ("~A") or the item-name
// word of a name line.
bool IsHeaderMarker(const char* first, const char* last)
{
    static const char kItemName[] = "项目名称";
    const std::size_t n = static_cast<std::size_t>(last - first);
    if (n > 0 && *first == '~')
        return true;
    return std::search(first, last, kItemName, kItemName + sizeof kItemName - 1) != last;
}

}  // namespace

bool TextParseGridModel::PasteText()
{
    Clear();
    try {
        if (!CopyPublishedText()) {
            Touch();
            return false;
        }
        if (IsLasText(m_text.data(), m_text.data() + m_text.size()))
            IndexLas();
        else
            IndexText();
        m_names.assign(static_cast<std::size_t>(m_colCount), std::string());
        PreselectNames();
    } catch (...) {  // memory ran out, or the clipboard could not be read: an empty grid
                     // rather than half an index
        Clear();
        Touch();
        throw;
    }
    Touch();
    return true;
}

void TextParseGridModel::Clear()
{
    m_text = {};
    m_cells.Clear();
    m_row = {};
    m_colCount = 0;
    m_delimiter = kNoDelimiter;
    m_las.reset();
    m_names.clear();
    for (ColumnValues& cache : m_values)
        cache = ColumnValues();
    m_columnRead = false;
}

bool TextParseGridModel::CopyPublishedText()
{
    std::size_t length = 0;
    const bool found = ReadPublishedBlockInPlace([&](const char* block, std::size_t size) {
        m_text.reserve(size + 1);  // room for the zero a LAS text's layout adds
        m_text.resize(size);
        length = CopyUpToZero(block, size, m_text.data());
        m_text.resize(length);
    });
    if (found && length < kMaxText)
        return true;
    m_text = {};
    return false;
}

// The text is cut into parts at line starts, each part's lines are indexed on a thread of
// its own, and the parts' indexes are joined in order: the rows come out as one pass over
// the text would lay them out.
void TextParseGridModel::IndexText()
{
    m_delimiter = DecideDelimiter();
    const std::size_t size = m_text.size();
    const IndexEstimate estimate = EstimateIndex(m_text.data(), size);
    const int parts = PartsFor(size, kTextPart);
    const std::vector<std::size_t> bounds = LineBounds(m_text.data(), size, parts);
    std::vector<CellIndex> indexes(static_cast<std::size_t>(parts));
    std::vector<int> columns(static_cast<std::size_t>(parts));
    RunParts(parts, [&](int i) {
        const auto at = static_cast<std::size_t>(i);
        IndexPart part{indexes[at]};
        const double share = size ? static_cast<double>(bounds[at + 1] - bounds[at]) / static_cast<double>(size) : 1.0;
        part.cells.Reserve(static_cast<std::size_t>(static_cast<double>(estimate.rows) * share) + 16,
                           static_cast<std::size_t>(static_cast<double>(estimate.cells) * share) + 1024);
        IndexLines(part, bounds[at], bounds[at + 1]);
        columns[at] = part.colCount;
    });
    m_colCount = *std::max_element(columns.begin(), columns.end());
    m_cells = CellIndex::Join(std::move(indexes));
    m_cells.ShrinkToFit();
}

void TextParseGridModel::IndexLines(IndexPart& part, std::size_t first, std::size_t last)
{
    while (first < last) {
        std::size_t end = 0;
        const std::size_t next = CutLine(first, last, end);
        if (m_delimiter == kNoDelimiter)
            AddLine(part, static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(end));
        else
            AddFields(part, static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(end));
        first = next;
    }
}

std::size_t TextParseGridModel::CutLine(std::size_t pos, std::size_t size, std::size_t& end)
{
    char* const base = m_text.data();
    char* const nl = static_cast<char*>(std::memchr(base + pos, '\n', size - pos));
    end = nl ? static_cast<std::size_t>(nl - base) : size;
    const std::size_t next = end + 1;
    if (nl)
        *nl = '\0';
    if (end > pos && base[end - 1] == '\r')
        base[--end] = '\0';
    return next;
}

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

// Records the cells of the line [first, last) as a row when it holds a visible byte. The
// bytes the sixteen-byte step leaves go one at a time with no branch on them: every offset
// is written and the count advances past cell starts.
void TextParseGridModel::AddLine(IndexPart& part, std::uint32_t first, std::uint32_t last) const
{
    const std::size_t room = (last - first) / 2 + 2;
    if (part.row.size() < room)
        part.row.resize(std::max(room, std::size_t(256)));
    const auto* text = reinterpret_cast<const unsigned char*>(m_text.data());
    std::uint32_t* const out = part.row.data();
    std::size_t k = 0;
    unsigned previous = 0;
    std::uint32_t i = first;
#ifdef __SSE2__
    i = AddCellStarts16(m_text.data(), first, last, out, k, previous);
#endif
    // a line's first cell mostly starts with a visible byte; else the bytes are looked at
    unsigned seen = k > 0 ? kClasses[text[out[0]]] : 0;
    for (std::uint32_t j = first; j < i && !(seen & kVisible); ++j)
        seen |= kClasses[text[j]];
    for (; i < last; ++i) {
        const unsigned bits = kClasses[text[i]];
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

int TextParseGridModel::CellCount(int row) const
{
    return static_cast<int>(m_cells.Cells(static_cast<std::size_t>(row)));
}

bool TextParseGridModel::CellBytes(int column, int row, const char*& first, const char*& last) const
{
    if (row < 0 || row >= RowCount() || column < 0 || column >= CellCount(row))
        return false;
    const std::uint32_t start = m_cells.Start(static_cast<std::size_t>(row), static_cast<std::size_t>(column));
    const char* const end = m_text.data() + m_text.size();
    first = m_text.data() + start;
    if (m_las) {
        last = first + std::strlen(first);
        return true;
    }
    if (m_delimiter != kNoDelimiter) {
        DelimitedField field;
        FieldReader(first, end, m_delimiter).Next(field);
        last = field.last;
        return true;
    }
    last = first;
    while (last != end && IsCellByte(*last))
        ++last;
    return true;
}

std::string TextParseGridModel::CellText(int column, int row) const
{
    const char* first = nullptr;
    const char* last = nullptr;
    if (!CellBytes(column, row, first, last))
        return std::string();
    if (m_delimiter != kNoDelimiter)
        return FieldText(DelimitedField{first, last});
    return std::string(first, last);
}

std::string TextParseGridModel::GetTextRun(int column, int row, int endColumn) const
{
    if (m_delimiter != kNoDelimiter)
        return CellText(column, row);
    const char* first = nullptr;
    const char* last = nullptr;
    if (!CellBytes(column, row, first, last))
        return std::string();
    const int cells = CellCount(row);
    const char* end = nullptr;
    if (endColumn > column && endColumn < cells)
        end = m_text.data() + m_cells.Start(static_cast<std::size_t>(row), static_cast<std::size_t>(endColumn));
    else
        CellBytes(cells - 1, row, last, end);
    while (end != first && !IsCellByte(end[-1]))
        --end;
    return std::string(first, end);
}

bool TextParseGridModel::IsNumericCell(int column, int row) const
{
    const char* first = nullptr;
    const char* last = nullptr;
    if (!CellBytes(column, row, first, last))
        return false;
    if (m_las)
        return !std::isnan(LasCellNumber(first, m_las->header.delimiter));
    const double v = m_delimiter != kNoDelimiter ? FieldNumber(DelimitedField{first, last}) : WholeCellNumber(first, last);
    return !std::isnan(v);
}

TextParseGridModel::ColumnValues& TextParseGridModel::ValuesOf(int column) const
{
    ColumnValues& recent = m_values[m_recent];
    if (recent.column == column)
        return recent;
    m_recent ^= 1;  // the other one: asked for now, or the one asked for less recently
    ColumnValues& other = m_values[m_recent];
    if (other.column != column && !TakeAlong(column, other)) {
        other.previous = other.column;
        other.column = column;
        other.whole = !m_columnRead;
        m_columnRead = true;
        other.first = 0;
        other.size = 0;
    }
    return other;
}

// A column read on past its window gets the next window; one read again from an earlier
// row, or the first column read, gets every row; a column just asked for gets a short run,
// so that cells asked for here and there cost no window each.
void TextParseGridModel::Cover(int column, ColumnValues& cached, std::size_t row) const
{
    if (row - cached.first < cached.size)
        return;
    const auto rows = static_cast<std::size_t>(RowCount());
    if (cached.whole || (row < cached.first && cached.size > 0)) {
        cached.whole = true;
        Convert(column, cached, 0, rows);
        return;
    }
    if (cached.size > 0 && ConvertAlong(column, cached))
        return;
    const std::size_t run = cached.size > 0 ? kWindowRows : kFirstRunRows;
    Convert(column, cached, row, std::min(run, rows - row));
}

bool TextParseGridModel::TakeAlong(int column, ColumnValues& slot) const
{
    for (auto along = m_along.begin(); along != m_along.end(); ++along) {
        if (along->column != column)
            continue;
        const int previous = slot.column;
        slot = std::move(*along);
        slot.previous = previous;
        m_along.erase(along);
        return true;
    }
    return false;
}

// The column and the columns after it that no slot holds, as many as the memory share allows.
bool TextParseGridModel::ConvertAlong(int column, ColumnValues& cached) const
{
    const std::size_t rows = m_cells.Rows();
    const std::size_t fit = std::min(kMaxAlong, m_text.size() / kAlongShare / (rows * sizeof(double)));
    if (cached.previous != column - 1 || fit < 2)
        return false;
    int columns[kMaxAlong] = {column};
    std::size_t count = 1;
    for (int c = column + 1; c < m_colCount && count < fit; ++c) {
        if (m_values[0].column != c && m_values[1].column != c)
            columns[count++] = c;
    }
    if (count < 2)
        return false;
    m_along.clear();
    cached.size = 0;
    cached.whole = true;
    cached.first = 0;
    cached.MakeRoom(rows);
    double* outs[kMaxAlong] = {cached.values.get()};
    m_along.resize(count - 1);
    for (std::size_t j = 1; j < count; ++j) {
        ColumnValues& along = m_along[j - 1];
        along.column = columns[j];
        along.whole = true;
        along.MakeRoom(rows);
        outs[j] = along.values.get();
    }
    ConvertInParts(columns, outs, count, 0, rows);
    cached.size = rows;
    for (ColumnValues& along : m_along)
        along.size = rows;
    return true;
}

// GetCellValue for a cell of a column not cached or outside its rows, and for a cell out of
// range.
double TextParseGridModel::ConvertedValue(int column, int row) const
{
    const auto at = static_cast<std::size_t>(row);
    if (row < 0 || at >= m_cells.Rows() || column < 0 || column >= m_colCount)
        return kNaN;
    ColumnValues& cached = ValuesOf(column);
    Cover(column, cached, at);
    return cached.values[at - cached.first];
}

// The room is kept from window to window; new room is left unfilled, so that the parts that
// convert into it are the first to touch it, side by side.
void TextParseGridModel::Convert(int column, ColumnValues& cached, std::size_t first, std::size_t count) const
{
    cached.size = 0;
    if (cached.room < count)
        cached.MakeRoom(cached.whole ? count : std::max(count, std::min(kWindowRows, m_cells.Rows())));
    cached.first = first;
    double* const out = cached.values.get();
    ConvertInParts(&column, &out, 1, first, count);
    cached.size = count;
}

void TextParseGridModel::ConvertInParts(const int* columns, double* const* outs, std::size_t count,
                                        std::size_t first, std::size_t rows) const
{
    const int parts = PartsFor(rows, kRowsPerPart);
    RunParts(parts, [&](int part) {
        const std::size_t from = rows * static_cast<std::size_t>(part) / static_cast<std::size_t>(parts);
        const std::size_t to = rows * static_cast<std::size_t>(part + 1) / static_cast<std::size_t>(parts);
        double* partOuts[kMaxAlong];
        for (std::size_t j = 0; j < count; ++j)
            partOuts[j] = outs[j] + from;
        ConvertRows(columns, partOuts, count, first + from, first + to);
    });
}

// The cells are converted a batch of rows at a time: their starts are found first, and each
// row's cells are asked for from memory sixteen rows before they are read, so the reads of
// rows far apart in the text (a long row of many columns) overlap instead of waiting one
// after the other. The columns of a row are read one after the other, while its bytes are
// at hand.
void TextParseGridModel::ConvertRows(const int* columns, double* const* outs, std::size_t count,
                                     std::size_t first, std::size_t last) const
{
    constexpr std::size_t kBatch = 256;
    constexpr std::size_t kAhead = 16;  // rows between asking for their bytes and reading them
    constexpr std::uint32_t kNoCell = 0xFFFFFFFFu;  // beyond every text
    const bool plain = !m_las && m_delimiter == kNoDelimiter;  // cells read by CellNumberAt
    const char* const text = m_text.data();
    const char* const end = text + m_text.size();
    const auto ask = [text](std::uint32_t start) {
        if (start != kNoCell)
            __builtin_prefetch(text + start);
    };
    std::uint32_t starts[kMaxAlong][kBatch];
    const std::uint32_t* const lastColumn = starts[count - 1];
    for (std::size_t row = first, done = 0; row < last; row += kBatch, done += kBatch) {
        const std::size_t n = std::min(kBatch, last - row);
        for (std::size_t j = 0; j < count; ++j) {
            const auto c = static_cast<std::size_t>(columns[j]);
            for (std::size_t k = 0; k < n; ++k)
                starts[j][k] = c < m_cells.Cells(row + k) ? m_cells.Start(row + k, c) : kNoCell;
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
                double& out = outs[j][done + k];
                if (start == kNoCell)
                    out = kNaN;
                else
                    out = plain ? CellNumberAt(text + start, end) : CellValueAt(columns[j], row + k, start);
            }
        }
    }
}

double TextParseGridModel::CellValueAt(int column, std::size_t row, std::uint32_t start) const
{
    const char* cell = m_text.data() + start;
    if (m_las)
        return LasCellValue(column, static_cast<int>(row), cell);
    const char* const end = m_text.data() + m_text.size();
    if (m_delimiter != kNoDelimiter) {
        DelimitedField field;
        FieldReader(cell, end, m_delimiter).Next(field);
        return FieldNumber(field);
    }
    return CellNumberAt(cell, end);
}

void TextParseGridModel::SetNameList(const char* list)
{
    m_offered.clear();
    if (list) {
        for (const std::string& entry : SplitAtListBars(list, list + std::strlen(list))) {
            std::string name = TrimBlanks(entry.data(), entry.data() + entry.size());
            if (!name.empty() && std::find(m_offered.begin(), m_offered.end(), name) == m_offered.end())
                m_offered.push_back(std::move(name));
        }
    }
    Touch();
}

int TextParseGridModel::FindColumn(const char* name, bool partial) const
{
    if (!name || !*name)
        return -1;
    const std::size_t n = std::strlen(name);
    const auto first = [&](auto&& matches) {
        for (std::size_t i = 0; i < m_names.size(); ++i) {
            if (matches(m_names[i]))
                return static_cast<int>(i);
        }
        return -1;
    };
    int found = first([&](const std::string& s) { return s == name; });
    if (found < 0)
        found = first([&](const std::string& s) { return SameIgnoringAsciiCase(s.data(), s.size(), name, n); });
    if (found < 0 && partial) {
        found = first([&](const std::string& s) {
            return s.size() > n && StartsWithIgnoringAsciiCase(s.data(), s.size(), name, n);
        });
    }
    return found;
}

std::string TextParseGridModel::GetColumnName(int column, bool label) const
{
    if (column < 0 || column >= m_colCount)
        return std::string();
    const std::string& name = m_names[static_cast<std::size_t>(column)];
    if (name.empty() && label)
        return std::to_string(column);
    return name;
}

void TextParseGridModel::SetColumnName(int column, const std::string& name)
{
    if (column < 0 || column >= m_colCount)
        return;
    if (!name.empty()) {
        for (std::string& other : m_names) {
            if (other == name)
                other.clear();
        }
    }
    m_names[static_cast<std::size_t>(column)] = name;
    Touch();
}

void TextParseGridModel::SetGridColor(std::uint32_t color)
{
    m_color = color;
    Touch();
}

// The header row: the first of the first rows that stands right above a row holding a
// number (or above a units row, one without numbers, right above it), with as many cells
// (or one more, when the header starts with a mark such as "~A" or the item-name word), and
// whose every cell is no number and spells an offered name (empty fields of a delimited
// header aside).
void TextParseGridModel::PreselectNames()
{
    if (m_offered.empty())
        return;
    if (m_las) {
        PreselectLasNames();
        return;
    }
    const int last = std::min(kHeaderSearchRows, RowCount() - 1);
    for (int row = 0; row < last; ++row) {
        if (PreselectFromRow(row))
            return;
    }
}

const std::string* TextParseGridModel::OfferedNameOf(int column, int row) const
{
    const std::string text = CellText(column, row);
    const std::string* match = nullptr;
    for (const std::string& offered : m_offered) {
        if (offered == text)
            return &offered;
        if (!match && SameIgnoringAsciiCase(offered.data(), offered.size(), text.data(), text.size()))
            match = &offered;
    }
    return match;
}

bool TextParseGridModel::RowHasNumber(int row) const
{
    if (row < 0 || row >= RowCount())
        return false;
    const int cells = CellCount(row);
    for (int c = 0; c < cells; ++c) {
        if (IsNumericCell(c, row))
            return true;
    }
    return false;
}

bool TextParseGridModel::PreselectFromRow(int row)
{
    int data = row + 1;
    if (!RowHasNumber(data) && RowHasNumber(data + 1))
        ++data;  // a units row (no numbers) between the names and the data
    if (!RowHasNumber(data))
        return false;
    const int cells = CellCount(row);
    const int dataCells = CellCount(data);
    const char* first = nullptr;
    const char* last = nullptr;
    int skip = 0;
    if (cells == dataCells + 1 && CellBytes(0, row, first, last) && IsHeaderMarker(first, last))
        skip = 1;
    else if (cells != dataCells)
        return false;

    // An empty field of a delimited header leaves its column unnamed.
    std::vector<const std::string*> matches;
    bool named = false;
    for (int c = skip; c < cells; ++c) {
        if (m_delimiter != kNoDelimiter && CellText(c, row).empty()) {
            matches.push_back(nullptr);
            continue;
        }
        const std::string* match = IsNumericCell(c, row) ? nullptr : OfferedNameOf(c, row);
        if (!match)
            return false;
        matches.push_back(match);
        named = true;
    }
    if (!named)
        return false;
    for (std::size_t i = 0; i < matches.size(); ++i) {
        if (matches[i] && std::find(m_names.begin(), m_names.end(), *matches[i]) == m_names.end())
            m_names[i] = *matches[i];
    }
    return true;
}

}  // namespace vorlane
