// TextLayout: how a kind of text is laid out as the grid's rows and cells. Each layout (plain,
// delimited, LAS) fills the cell index from the text, finds a cell's end, reads its text and
// number, converts its columns for the value cache and pre-selects column names.
//
// A new kind of text is a new layout: a class of its own and a line where the grid chooses
// its layout (LayoutOf in TextParseGridModel.cpp).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "grid/OfferedNames.h"
#include "grid/ColumnValueCache.h"
#include "grid/GridText.h"

namespace vorlane {

class TextLayout : public ColumnConverter {
public:
    // Pre-selection looks for the header row among this many first rows.
    static constexpr int kHeaderSearchRows = 100;

    explicit TextLayout(GridText& text) : m_text(text) {}
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;
    virtual ~TextLayout() = default;

    // Lays the text out: fills its cell index and column count (it may write zero bytes into
    // the text, and a zero after it where the text has room for one).
    virtual void Index() = 0;

    int RowCount() const { return static_cast<int>(m_text.cells.Rows()); }
    int CellCount(int row) const { return static_cast<int>(m_text.cells.Cells(static_cast<std::size_t>(row))); }
    // The cell's bytes as [first, last) in the text; false when the row has no such cell.
    bool CellBytes(int column, int row, const char*& first, const char*& last) const;
    // The cell's text; empty when the row has no such cell.
    std::string CellText(int column, int row) const;
    // The row's text from cell column on, as the line holds it, up to cell endColumn (to the
    // row's end when it has no such cell or endColumn is not right of column), separators at
    // its end dropped. Empty when the row has no cell column.
    virtual std::string TextRun(int column, int row, int endColumn) const;
    bool IsNumericCell(int column, int row) const;
    // The row of the first data line: below the header row that pre-selection named (and its
    // units row), so that no line above the header is taken for data; -1 for a text without
    // one.
    virtual int DataStartRow() const { return m_dataRow; }
    // Names columns from the header row (names: one per column, all empty): the first of the
    // first rows that stands right above a row holding a number (or above a units row, one
    // without numbers, right above it), with as many cells (or one more, when the header
    // starts with a mark such as "~A" or the item-name word; any count in a delimited text),
    // and whose every cell is no number and spells an offered name (empty fields of a
    // delimited header aside). A column of texts is left unnamed, unless textColumns (a text
    // layer's columns are texts): one whose cells among the first data rows that are neither
    // blank nor a missing-value word ("nan", "N/A", ...) are no numbers, at least one.
    virtual void PreselectNames(const OfferedNames& offered, std::vector<std::string>& names, bool textColumns);

protected:
    // The end of the cell that starts at first (the text ends at end).
    virtual const char* CellEnd(const char* first, const char* end) const = 0;
    // The text and the number of the cell [first, last).
    virtual std::string TextOf(const char* first, const char* last) const { return std::string(first, last); }
    virtual double NumberOf(const char* first, const char* last) const = 0;
    // Whether a cell is a field of its own, kept when empty (an empty header field leaves its
    // column unnamed), so that a row's cells keep their columns whatever their count.
    virtual bool KeepsEmptyCells() const { return false; }

    GridText& m_text;

private:
    bool RowHasNumber(int row) const;
    // The data row below the header row when the row is one and names columns, else -1.
    int PreselectFromRow(int row, const OfferedNames& offered, std::vector<std::string>& names,
                         bool textColumns) const;
    // Whether the column holds texts from dataRow on (see PreselectNames).
    bool HoldsTexts(int column, int dataRow) const;

    int m_dataRow = -1;
};

}  // namespace vorlane
