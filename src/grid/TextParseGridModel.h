// TextParseGridModel: the clipboard text split into rows and cells, with a name per column.
//
// PasteText takes the CF_TEXT on the clipboard. The text is held once, as it came (code page
// 936 bytes), and laid out by the layout of its kind (grid/TextLayout.h): a LAS file's by its
// sections (LasLayout), a comma- or tab-separated export's one cell per field
// (DelimitedLayout), any other text's as one row per line that holds a visible byte, its
// cells the runs of bytes between tabs, spaces and commas (PlainLayout). A cell is its start
// offset in the text. The cells' numbers are converted and held by a ColumnValueCache.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "grid/OfferedNames.h"
#include "grid/ColumnValueCache.h"
#include "grid/GridText.h"
#include "grid/TextLayout.h"
#include "platform/GridView.h"

namespace vorlane {

class TextParseGridModel : public GridView {
public:
    // Pre-selection looks for the header row among this many first rows.
    static constexpr int kHeaderSearchRows = TextLayout::kHeaderSearchRows;

    TextParseGridModel() = default;
    TextParseGridModel(const TextParseGridModel&) = delete;
    TextParseGridModel& operator=(const TextParseGridModel&) = delete;

    // Replaces the rows with the clipboard's text, clears every column name and pre-selects
    // names from the header row (see TextLayout::PreselectNames). False, with no rows, when the
    // clipboard holds no text or the text is 2 GiB or more. A clipboard that cannot be opened,
    // or that no longer holds the text the running import published, throws COleException
    // and leaves no rows.
    bool PasteText();

    // The cell's number when the whole cell is one (atof's syntax, nothing left over); NaN
    // for an empty, missing or non-numeric cell and for a row or column out of range.
    double GetCellValue(int column, int row) const { return m_values.Value(column, row); }
    // What GetCellValue gives for each cell of rows [firstRow, firstRow + rows) of count
    // columns, those of columns[j] into outs[j] (from outs[j][0] for row firstRow): converted
    // in one pass over the rows' text, each row's cells in turn, and held nowhere.
    void GetCellValues(const int* columns, std::size_t count, int firstRow, std::size_t rows,
                       double* const* outs) const;

    // The row's text from cell column on, as the line holds it, up to cell endColumn (to the
    // row's end when it has no such cell or endColumn is not right of column), separators
    // at its end dropped; in a delimited text, the cell's own text. Empty when the row has
    // no cell column.
    std::string GetTextRun(int column, int row, int endColumn) const;

    // The offered names: split at "|", blanks (space, tab) trimmed, empty names and repeats
    // dropped. A null list offers nothing.
    void SetNameList(const char* list);

    // The column named name (an equal name first, then one equal but for ASCII case); with
    // partial, failing that, the first column whose name starts with it, ASCII case
    // ignored; never one whose name merely holds it. -1 when none (always for an empty name).
    int FindColumn(const char* name, bool partial) const;

    // The column's name, empty when it has none or is out of range; with label, an unnamed
    // column gives its number, as the window's header shows it.
    std::string GetColumnName(int column, bool label) const;

    void SetGridColor(std::uint32_t color);

    // Whether pre-selection names a column of texts (in a text that is not LAS) as it names
    // any other: set for a text layer's paste; by default such a column is left unnamed.
    bool TextColumnsNamed() const { return m_textColumnsNamed; }
    void SetTextColumnsNamed(bool named) { m_textColumnsNamed = named; }

    // The row of the first data line: of a LAS file's text, or below the header row that
    // pre-selection named in another text; -1 for a text without one.
    int DataStartRow() const;

    // The kind of data set a LAS file's text shows from the next PasteText on: "LOG" (the
    // log data, the default), "TOPS", "CORE", ... (LasHeaderReader).
    void SetLasDataSet(const std::string& kind) { m_lasDataSet = kind; }
    const std::string& LasDataSet() const { return m_lasDataSet; }

    // GridView
    int RowCount() const override { return static_cast<int>(m_text.cells.Rows()); }
    int ColCount() const override { return m_text.colCount; }
    std::string CellText(int column, int row) const override;
    std::string ColumnName(int column) const override { return GetColumnName(column, false); }
    std::vector<std::string> OfferedNames() const override { return m_offered.List(); }
    void SetColumnName(int column, const std::string& name) override;
    std::uint32_t Color() const override { return m_color; }
    unsigned Revision() const override { return m_revision; }

private:
    void Clear();
    // The published text copied into m_text in parts side by side; false when there is none
    // or it is too long.
    bool CopyPublishedText();
    void Touch() { ++m_revision; }

    GridText m_text;
    std::unique_ptr<TextLayout> m_layout;       // set while the grid holds a text
    std::vector<std::string> m_names;           // one per column, empty when unnamed
    vorlane::OfferedNames m_offered;
    std::uint32_t m_color = 0xFFFFFF;
    std::string m_lasDataSet = "LOG";
    bool m_textColumnsNamed = false;
    unsigned m_revision = 0;
    mutable ColumnValueCache m_values;          // the numbers of the columns read
};

}  // namespace vorlane
