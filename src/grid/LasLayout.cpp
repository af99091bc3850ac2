// LasLayout: the header lines as rows of one cell, the log data as one row per depth step,
// the file's NULL value, and the curves' names on the data columns.
#include <unordered_set>

#include "grid/LasLayout.h"

#include <algorithm>
#include <cstring>

#include "grid/LasCells.h"
#include "text/LasData.h"
#include "kit/KitFormat.h"

namespace vorlane {

namespace {

// The data rows whose cells decide whether a column is one of numbers.
constexpr int kPreselectDataRows = 100;

const char* FirstVisible(const char* first, const char* last)
{
    for (; first != last; ++first) {
        if (IsVisibleByte(static_cast<unsigned char>(*first)))
            return first;
    }
    return nullptr;
}

}  // namespace

void LasLayout::Index()
{
    // Every cell, the last line's too, ends at a zero byte; the clipboard text's own
    // terminating zero left the room for it.
    m_text.bytes.push_back('\0');
    m_row.clear();
    char* const base = m_text.bytes.data();
    const std::size_t size = m_text.bytes.size() - 1;
    LasHeaderReader reader(m_dataSet.c_str());
    bool inData = false;
    bool inSet = true;  // the data section being read continues the data
    for (std::size_t pos = 0; pos < size;) {
        std::size_t end = 0;
        const std::size_t next = CutLine(base, pos, size, end);
        char* const line = base + pos;
        const char* visible = FirstVisible(line, base + end);
        pos = next;
        if (!inData) {
            const bool header = reader.Feed(line);
            if (visible) {
                AddCell(static_cast<std::uint32_t>(visible - base));
                EndRow();
            }
            if (!header && reader.InData()) {
                inData = true;
                m_header = reader.Header();
                m_wrapCells = m_header.bWrapped ? static_cast<int>(m_header.curves.size()) : 0;
            }
            continue;
        }
        if (!visible || IsLasComment(line))
            continue;
        if (*visible == '~') {
            // a further data section of the data's definition goes on with the rows; any
            // other section gives none
            inSet = reader.ContinuesData(line);
            continue;
        }
        if (inSet)
            AddDataLine(line, base + end);
    }
    if (!m_row.empty())
        EndRow();
    m_header = reader.Header();
}

// The line's cells, each ended by a zero byte written over what follows it; a quoted cell's
// text is moved to its start, without its quotes.
void LasLayout::AddDataLine(char* first, char* last)
{
    char* const base = m_text.bytes.data();
    m_cells.clear();
    ForEachLasCell(first, last, m_header.delimiter, m_header.bWrapped,
                   [&](const LasCellRange& cell) { m_cells.push_back(cell); });
    for (const LasCellRange& cell : m_cells) {
        char* const start = base + (cell.first - base);
        if (cell.Quoted()) {
            const std::string text = LasCellText(cell);
            std::memcpy(start, text.data(), text.size());
            start[text.size()] = '\0';
        } else {
            start[cell.last - cell.first] = '\0';
        }
        if (m_dataRow < 0)
            m_dataRow = RowCount();
        AddCell(static_cast<std::uint32_t>(start - base));
        if (m_wrapCells > 0 && static_cast<int>(m_row.size()) == m_wrapCells)
            EndRow();
    }
    if (m_wrapCells == 0 && !m_row.empty())
        EndRow();
}

void LasLayout::AddCell(std::uint32_t offset)
{
    m_row.push_back(offset);
}

void LasLayout::EndRow()
{
    m_text.colCount = std::max(m_text.colCount, static_cast<int>(m_row.size()));
    m_text.cells.AddRow(m_row.data(), m_row.size());
    m_row.clear();
}

const char* LasLayout::CellEnd(const char* first, const char*) const
{
    return first + std::strlen(first);
}

double LasLayout::NumberOf(const char* first, const char*) const
{
    return LasCellNumber(first);
}

// Data cells split by the file's rule; a value cell (any column but the index's) holding the
// file's NULL value gives the kit's null.
double LasLayout::CellValue(int column, int row, const char* cell) const
{
    const double v = LasCellNumber(cell);
    if (column > 0 && row >= m_dataRow && m_dataRow >= 0 && m_header.bHasNull && v == m_header.dNull)
        return kKitNullValue;
    return v;
}

void LasLayout::ConvertRows(const int* columns, double* const* outs, std::size_t count, std::size_t first,
                            std::size_t last) const
{
    const char* const text = m_text.bytes.data();
    ConvertCellRows(m_text, columns, outs, count, first, last,
                    [this, text](int column, std::size_t row, std::uint32_t start) {
                        return CellValue(column, static_cast<int>(row), text + start);
                    });
}

void LasLayout::PreselectNames(const OfferedNames& offered, std::vector<std::string>& names, bool)
{
    if (m_dataRow < 0)
        return;
    const int columns = std::min(m_text.colCount, static_cast<int>(m_header.curves.size()));
    const int lastRow = std::min(RowCount(), m_dataRow + kPreselectDataRows);
    std::unordered_set<const std::string*> taken;  // a name names its first column alone
    for (int c = 0; c < columns; ++c) {
        const std::string* match = offered.Find(m_header.curves[static_cast<std::size_t>(c)]);
        if (!match || taken.count(match))
            continue;
        for (int r = m_dataRow; r < lastRow; ++r) {
            if (CellText(c, r).find_first_not_of(" \t") == std::string::npos)
                continue;
            if (IsNumericCell(c, r) && taken.insert(match).second)
                names[static_cast<std::size_t>(c)] = *match;
            break;
        }
    }
}

}  // namespace vorlane
