// TextParseGridModel, LAS texts: the header lines as rows of one cell, the log data as one
// row per depth step, the file's NULL value, and the curves' names on the data columns.
//
// Every visible line up to and including the line that starts the log data section (~A,
// ~Log_Data) is a row of one cell (the line from its first visible byte). After it, each
// data line is a row, split as the file's DLM line says; wrapped data (WRAP YES) gives one
// row per depth step, as many cells as the header has curves. Comment lines ("#") in the
// data are no rows; the next line that begins with "~" ends the rows.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "grid/LasCells.h"
#include "grid/TextParseGridModel.h"
#include "text/Bytes.h"

namespace vorlane {

namespace {

// The kit's null: what a value cell holding the file's NULL value gives.
constexpr double kKitNull = -999.25;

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

int TextParseGridModel::DataStartRow() const
{
    return m_las ? m_las->dataRow : -1;
}

void TextParseGridModel::IndexLas()
{
    m_las = std::make_unique<LasText>();
    // Every cell, the last line's too, ends at a zero byte; the clipboard text's own
    // terminating zero left the room for it.
    m_text.push_back('\0');
    m_row.clear();
    char* const base = m_text.data();
    const std::size_t size = m_text.size() - 1;
    LasHeaderReader reader;
    bool inData = false;
    for (std::size_t pos = 0; pos < size;) {
        std::size_t end = 0;
        const std::size_t next = CutLine(pos, size, end);
        char* const line = base + pos;
        const char* visible = FirstVisible(line, base + end);
        pos = next;
        if (!inData) {
            const bool header = reader.Feed(line);
            if (visible) {
                AddLasCell(static_cast<std::uint32_t>(visible - base));
                EndRow();
            }
            if (!header && reader.InData()) {
                inData = true;
                m_las->header = reader.Header();
                m_las->wrapCells = m_las->header.bWrapped ? static_cast<int>(m_las->header.curves.size()) : 0;
            }
            continue;
        }
        if (!visible || IsLasComment(line))
            continue;
        if (*visible == '~')
            break;  // the next section: no rows after it
        AddLasDataLine(line, base + end);
    }
    if (m_las->rowCells > 0)
        EndRow();
    if (!inData)
        m_las->header = reader.Header();
}

void TextParseGridModel::AddLasDataLine(char* first, char* last)
{
    char* const base = m_text.data();
    SplitLasLine(first, last, m_las->header.delimiter, [&](char* cell) {
        if (m_las->dataRow < 0)
            m_las->dataRow = RowCount();
        AddLasCell(static_cast<std::uint32_t>(cell - base));
        if (m_las->wrapCells > 0 && m_las->rowCells == m_las->wrapCells)
            EndRow();
    });
    if (m_las->wrapCells == 0 && m_las->rowCells > 0)
        EndRow();
}

void TextParseGridModel::AddLasCell(std::uint32_t offset)
{
    m_row.push_back(offset);
    ++m_las->rowCells;
}

void TextParseGridModel::EndRow()
{
    m_colCount = std::max(m_colCount, m_las->rowCells);
    m_cells.AddRow(m_row.data(), m_row.size());
    m_row.clear();
    m_las->rowCells = 0;
}

// Data cells split by the file's rule; a value cell (any column but the index's) holding
// the file's NULL value gives the kit's null.
double TextParseGridModel::LasCellValue(int column, int row, const char* cell) const
{
    const LasHeader& header = m_las->header;
    const double v = LasCellNumber(cell, header.delimiter);
    if (column > 0 && row >= m_las->dataRow && m_las->dataRow >= 0 && header.bHasNull && v == header.dNull)
        return kKitNull;
    return v;
}

// Each curve's name on its data column, in order, where it is offered and the column's
// first data cell that is not empty is a number.
void TextParseGridModel::PreselectLasNames()
{
    const LasText& las = *m_las;
    if (las.dataRow < 0)
        return;
    const int columns = std::min(m_colCount, static_cast<int>(las.header.curves.size()));
    const int lastRow = std::min(RowCount(), las.dataRow + kPreselectDataRows);
    for (int c = 0; c < columns; ++c) {
        const std::string& curve = las.header.curves[static_cast<std::size_t>(c)];
        const std::string* offered = nullptr;
        for (const std::string& name : m_offered) {
            if (name == curve || (!offered && SameIgnoringAsciiCase(name.data(), name.size(), curve.data(), curve.size())))
                offered = &name;
        }
        if (!offered || std::find(m_names.begin(), m_names.end(), *offered) != m_names.end())
            continue;
        for (int r = las.dataRow; r < lastRow; ++r) {
            if (CellText(c, r).find_first_not_of(" \t") == std::string::npos)
                continue;
            if (IsNumericCell(c, r))
                m_names[static_cast<std::size_t>(c)] = *offered;
            break;
        }
    }
}

}  // namespace vorlane
