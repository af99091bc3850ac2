// TextParseGridModel: the pasted text laid out by its kind's layout, cell access, column
// names.
#include "grid/TextParseGridModel.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

#include "grid/DelimitedLayout.h"
#include "grid/LasLayout.h"
#include "grid/PlainLayout.h"
#include "platform/COleDataSource.h"
#include "platform/ParallelParts.h"
#include "text/Bytes.h"

namespace vorlane {

namespace {

constexpr std::size_t kMaxText = 0x7FFFFFFF;  // offsets and row numbers stay 32-bit signed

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

// The layout of the text's kind.
std::unique_ptr<TextLayout> LayoutOf(GridText& text, const std::string& lasDataSet)
{
    if (IsLasText(text.bytes.data(), text.bytes.data() + text.bytes.size()))
        return std::make_unique<LasLayout>(text, lasDataSet);
    const DelimitedFormat format = DelimitedLayout::FormatOf(text);
    if (format.delimiter != kNoDelimiter)
        return std::make_unique<DelimitedLayout>(text, format);
    return std::make_unique<PlainLayout>(text);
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
        m_layout = LayoutOf(m_text, m_lasDataSet);
        m_layout->Index();
        m_values.Reset(m_layout.get(), m_text.cells.Rows(), m_text.colCount, m_text.bytes.size());
        m_names.assign(static_cast<std::size_t>(m_text.colCount), std::string());
        if (!m_offered.IsEmpty())
            m_layout->PreselectNames(m_offered, m_names, m_textColumnsNamed);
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
    m_values.Reset(nullptr, 0, 0, 0);
    m_layout.reset();
    m_text = {};
    m_names.clear();
}

bool TextParseGridModel::CopyPublishedText()
{
    std::size_t length = 0;
    const bool found = ReadPublishedBlockInPlace([&](const char* block, std::size_t size) {
        m_text.bytes.reserve(size + 1);  // room for the zero a LAS text's layout adds
        m_text.bytes.resize(size);
        length = CopyUpToZero(block, size, m_text.bytes.data());
        m_text.bytes.resize(length);
    });
    if (found && length < kMaxText)
        return true;
    m_text = {};
    return false;
}

void TextParseGridModel::GetCellValues(const int* columns, std::size_t count, int firstRow, std::size_t rows,
                                       double* const* outs) const
{
    // rows above the first are out of range, as for GetCellValue
    const std::size_t above = firstRow < 0 ? std::min(rows, static_cast<std::size_t>(-static_cast<long long>(firstRow))) : 0;
    std::vector<double*> from(outs, outs + count);
    for (double*& out : from) {
        std::fill(out, out + above, std::numeric_limits<double>::quiet_NaN());
        out += above;
    }
    m_values.Values(columns, count, static_cast<std::size_t>(firstRow + static_cast<long long>(above)), rows - above,
                    from.data());
}

std::string TextParseGridModel::CellText(int column, int row) const
{
    return m_layout ? m_layout->CellText(column, row) : std::string();
}

std::string TextParseGridModel::GetTextRun(int column, int row, int endColumn) const
{
    return m_layout ? m_layout->TextRun(column, row, endColumn) : std::string();
}

int TextParseGridModel::DataStartRow() const
{
    return m_layout ? m_layout->DataStartRow() : -1;
}

void TextParseGridModel::SetNameList(const char* list)
{
    m_offered.Clear();
    if (list) {
        for (const std::string& entry : SplitAtListBars(list, list + std::strlen(list))) {
            std::string name = TrimBlanks(entry.data(), entry.data() + entry.size());
            if (!name.empty())
                m_offered.Add(std::move(name));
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
    if (column < 0 || column >= m_text.colCount)
        return std::string();
    const std::string& name = m_names[static_cast<std::size_t>(column)];
    if (name.empty() && label)
        return std::to_string(column);
    return name;
}

void TextParseGridModel::SetColumnName(int column, const std::string& typed)
{
    if (column < 0 || column >= m_text.colCount)
        return;
    const std::string name = TrimBlanks(typed.data(), typed.data() + typed.size());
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

}  // namespace vorlane
