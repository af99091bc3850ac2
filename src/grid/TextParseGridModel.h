// TextParseGridModel: the clipboard text split into rows and cells, with a name per column.
//
// PasteText takes the CF_TEXT on the clipboard. Every line (ended by LF or CR LF) that holds
// a visible byte is a row, numbered from 0 in file order; its cells are the runs of bytes
// between tabs, spaces and commas. A comma- or tab-separated export (DelimitedFields) has
// one cell per field instead, empty ones included. The text is held once, as it came (code
// page 936 bytes); a cell is its start offset, and its end is found by scanning on.
// A LAS file's text is laid out by its own rules (TextParseGridLas.cpp): each of its cells
// ends at a zero byte written into the held text.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "grid/CellIndex.h"
#include "grid/DefaultInitAllocator.h"
#include "platform/GridView.h"
#include "text/LasHeader.h"

namespace vorlane {

class TextParseGridModel : public GridView {
public:
    // Pre-selection looks for the header row among this many first rows.
    static constexpr int kHeaderSearchRows = 100;

    TextParseGridModel() = default;
    TextParseGridModel(const TextParseGridModel&) = delete;
    TextParseGridModel& operator=(const TextParseGridModel&) = delete;

    // Replaces the rows with the clipboard's text, clears every column name and pre-selects
    // names from the header row (see PreselectNames). False, with no rows, when the
    // clipboard holds no text or the text is 2 GiB or more. A clipboard that cannot be opened,
    // or that no longer holds the text the running import published, throws COleException
    // and leaves no rows.
    bool PasteText();

    // The cell's number when the whole cell is one (atof's syntax, nothing left over); NaN
    // for an empty, missing or non-numeric cell and for a row or column out of range.
    double GetCellValue(int column, int row) const
    {
        // the rows a column's values hold lie within the grid: a row out of range (a negative
        // one too, as a size) is never among them
        const auto at = static_cast<std::size_t>(row);
        for (std::size_t slot = 0; slot < 2; ++slot) {
            const ColumnValues& cached = m_values[slot];
            if (cached.column != column)
                continue;
            m_recent = slot;
            const std::size_t i = at - cached.first;
            if (i < cached.size)
                return cached.values[i];
            break;
        }
        return ConvertedValue(column, row);
    }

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

    // The row of the first data line of a LAS file's text; -1 for other texts and for a LAS
    // file without data lines.
    int DataStartRow() const;

    // GridView
    int RowCount() const override { return static_cast<int>(m_cells.Rows()); }
    int ColCount() const override { return m_colCount; }
    std::string CellText(int column, int row) const override;
    std::string ColumnName(int column) const override { return GetColumnName(column, false); }
    std::vector<std::string> OfferedNames() const override { return m_offered; }
    void SetColumnName(int column, const std::string& name) override;
    std::uint32_t Color() const override { return m_color; }
    unsigned Revision() const override { return m_revision; }

private:
    // The numbers of one column, converted when first asked for: a window of rows that moves
    // on as a column is read on (a value column is read once), or every row for the first
    // column read after a paste (the dialogs' depth column, read for every object) and for
    // a column read again from an earlier row. Rows [first, first + size) are converted.
    struct ColumnValues {
        int column = -1;
        int previous = -1;      // the column the slot held before
        std::size_t first = 0;  // the row of values[0]
        std::size_t size = 0;   // the rows converted
        bool whole = false;     // values holds, or is to hold, every row
        std::unique_ptr<double[]> values;  // room for `room` numbers, left unfilled until converted
        std::size_t room = 0;
        // Room for at least n numbers, unless there is: the old room is freed first, so that
        // the two are never held at once.
        void MakeRoom(std::size_t n)
        {
            if (room >= n)
                return;
            values.reset();
            room = 0;
            values.reset(new double[n]);
            room = n;
        }
    };
    // A window's rows: converted in parts side by side when a column is read on past its
    // window, a short run first for a column just asked for (a host may ask for a cell here
    // and there).
    static constexpr std::size_t kWindowRows = 1 << 18;
    static constexpr std::size_t kFirstRunRows = 256;
    static constexpr std::size_t kRowsPerPart = 1 << 13;
    // Columns read one after the other (the dialogs read them so) are converted whole, several
    // in one pass over the text, where their numbers take no more than a 16th of the text's
    // bytes: a text of many short columns is passed over once for every few of them.
    static constexpr std::size_t kMaxAlong = 4;
    static constexpr std::size_t kAlongShare = 16;

    // The text as the grid holds it: sized without zeroing, since its parts are then written
    // side by side.
    using TextBytes = std::vector<char, DefaultInitAllocator<char>>;
    // One part of a text being indexed (the parts are indexed side by side): its rows, the
    // cells of the row being laid out and the most cells of any of its rows.
    struct IndexPart {
        CellIndex& cells;
        std::vector<std::uint32_t> row;
        int colCount = 0;
    };

    void Clear();
    // The published text copied into m_text in parts side by side; false when there is none
    // or it is too long.
    bool CopyPublishedText();
    void IndexText();
    // Lays out the lines of the text's bytes [first, last) (whole lines) as rows of the part.
    void IndexLines(IndexPart& part, std::size_t first, std::size_t last);
    // Ends the line of the text that starts at pos (before size) in place: a zero at its LF
    // and at a CR before it. Gives the line's end; returns where the next line starts.
    std::size_t CutLine(std::size_t pos, std::size_t size, std::size_t& end);
    void AddLine(IndexPart& part, std::uint32_t first, std::uint32_t last) const;
    // Delimited texts (comma- and tab-separated exports): the decision, made once per text
    // before it is indexed, and the row of one line's fields.
    char DecideDelimiter() const;
    void AddFields(IndexPart& part, std::uint32_t first, std::uint32_t last) const;
    // LAS texts: the layout, a data cell's number and the names of the header's curves.
    struct LasText {
        LasHeader header;
        int dataRow = -1;   // the first data row, -1 before it
        int wrapCells = 0;  // cells of a wrapped depth step; 0 when each line is a row
        int rowCells = 0;   // cells of the row being laid out
    };
    void IndexLas();
    void AddLasDataLine(char* first, char* last);
    void AddLasCell(std::uint32_t offset);
    void EndRow();
    double LasCellValue(int column, int row, const char* cell) const;
    void PreselectLasNames();
    void PreselectNames();
    bool PreselectFromRow(int row);
    bool RowHasNumber(int row) const;
    const std::string* OfferedNameOf(int column, int row) const;
    bool IsNumericCell(int column, int row) const;
    int CellCount(int row) const;
    // The cell's bytes as [first, last) in the text; false when the row has no such cell.
    bool CellBytes(int column, int row, const char*& first, const char*& last) const;
    double ConvertedValue(int column, int row) const;
    ColumnValues& ValuesOf(int column) const;
    // Makes the column's values hold row: converts the rows of its run, window or column.
    void Cover(int column, ColumnValues& cached, std::size_t row) const;
    // Converts count rows from first into the column's values, in parts side by side when
    // there are many.
    void Convert(int column, ColumnValues& cached, std::size_t first, std::size_t count) const;
    // Converts rows [first, first + rows) of count columns, those of columns[j] into outs[j],
    // in parts side by side when there are many.
    void ConvertInParts(const int* columns, double* const* outs, std::size_t count, std::size_t first,
                        std::size_t rows) const;
    // For a column read on after the one before it: the column and the next ones, whole, in
    // one pass; false when memory allows no more than the one column.
    bool ConvertAlong(int column, ColumnValues& cached) const;
    // Moves a column converted along with another into the slot; false when it is none.
    bool TakeAlong(int column, ColumnValues& slot) const;
    // The numbers of the cells of rows [first, last) of count columns: those of columns[j]
    // into outs[j], from outs[j][0] for row first.
    void ConvertRows(const int* columns, double* const* outs, std::size_t count, std::size_t first,
                     std::size_t last) const;
    // The number of the cell that starts at text offset start.
    double CellValueAt(int column, std::size_t row, std::uint32_t start) const;
    void Touch() { ++m_revision; }

    TextBytes m_text;
    CellIndex m_cells;                          // where every cell starts, row after row
    std::vector<std::uint32_t> m_row;           // the cells of the LAS row being laid out
    int m_colCount = 0;
    char m_delimiter = 0;                       // ',' or '\t' for a delimited text, else 0
    std::vector<std::string> m_names;           // one per column, empty when unnamed
    std::vector<std::string> m_offered;
    std::unique_ptr<LasText> m_las;             // set for a LAS file's text
    std::uint32_t m_color = 0xFFFFFF;
    unsigned m_revision = 0;

    // The dialogs read the depth column and one value column in turn: two columns suffice.
    mutable std::array<ColumnValues, 2> m_values;
    mutable std::vector<ColumnValues> m_along;  // whole columns converted along with another
    mutable std::size_t m_recent = 0;  // the one asked for last
    mutable bool m_columnRead = false;  // a column was read since the paste
};

}  // namespace vorlane
