// LasLayout: a LAS file's text, laid out by its sections. Every visible line up to and
// including the line that starts the log data section (~A, ~Log_Data) is a row of one cell
// (the line from its first visible byte). After it, each data line is a row, split as the
// file's DLM line says (LasData: quoted fields, "#" comments); wrapped data (WRAP YES)
// gives one row per depth step, as many cells as the header has curves. Comment lines ("#")
// in the data are no rows; the next line that begins with "~" ends the rows, until a further
// data section of the same definition (LAS 3.0) goes on with them. Each cell ends at a zero
// byte written into the text.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "grid/TextLayout.h"
#include "text/LasData.h"
#include "text/LasHeader.h"

namespace vorlane {

class LasLayout final : public TextLayout {
public:
    // Shows the data set of the kind ("LOG", "TOPS", ...: LasHeaderReader).
    LasLayout(GridText& text, std::string dataSet) : TextLayout(text), m_dataSet(std::move(dataSet)) {}

    // The text must have room for one byte more than it holds: the zero that ends its last
    // cell.
    void Index() override;
    int DataStartRow() const override { return m_dataRow; }
    // Each curve's name on its data column, in order, where it is offered and the column's
    // first data cell that is not empty is a number.
    // A LAS file's columns of texts are never named (textColumns aside).
    void PreselectNames(const OfferedNames& offered, std::vector<std::string>& names, bool textColumns) override;
    void ConvertRows(const int* columns, double* const* outs, std::size_t count, std::size_t first,
                     std::size_t last) const override;

private:
    const char* CellEnd(const char* first, const char* end) const override;
    double NumberOf(const char* first, const char* last) const override;
    void AddDataLine(char* first, char* last);
    void AddCell(std::uint32_t offset);
    void EndRow();
    // A data cell's number; a value cell holding the file's NULL value gives the kit's null.
    double CellValue(int column, int row, const char* cell) const;

    std::string m_dataSet;
    LasHeader m_header;
    int m_dataRow = -1;               // the first data row, -1 before it
    int m_wrapCells = 0;              // cells of a wrapped depth step; 0 when each line is a row
    std::vector<std::uint32_t> m_row;  // the cells of the row being laid out
    std::vector<LasCellRange> m_cells;  // the cells of the data line being laid out
};

}  // namespace vorlane
