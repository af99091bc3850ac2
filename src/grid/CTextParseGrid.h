// CTextParseGrid: the paste dialogs' wrapper of the grid, every call made through its member table.
#pragma once

#include <memory>

#include "grid/GridMembers.h"
#include "platform/MemberTable.h"
#include "platform/CString.h"
#include "platform/GridView.h"
#include "platform/Value.h"

namespace vorlane {

class TextParseGridModel;

class CTextParseGrid {
public:
    CTextParseGrid();
    CTextParseGrid(const CTextParseGrid&) = delete;
    CTextParseGrid& operator=(const CTextParseGrid&) = delete;
    ~CTextParseGrid();

    // The model a dialog binds to its grid control (sys::BindGridControl).
    GridView& View();

    // A COLORREF (0x00BBGGRR): the grid's background.
    void SetGridColor(long color);
    long GetGridColor();
    long ColCount();
    long RowCount();
    // Fills the grid from the CF_TEXT on the clipboard; FALSE when there is none.
    bool PasteText();
    CString GetCellText(long column, long row);
    // One call per cell as the dialogs read a column: the member's direct form, bound once.
    double GetCellValue(long column, long row) { return m_cellValue(*m_model, column, row); }
    // GetCellValue of each cell of rows [row, row + rows) of count columns, those of columns[j]
    // into outs[j]: one call for a block of cells, each row's cells read in turn.
    void GetCellValues(const int* columns, std::size_t count, long row, std::size_t rows, double* const* outs)
    {
        m_cellValues(*m_model, columns, count, row, rows, outs);
    }
    void SetNameList(const char* names);
    long FindColumn(const char* name, bool partial);
    CString GetColumnName(long column, bool label);
    // The row's text from cell column up to cell endColumn or the row's end (see the model).
    CString GetTextRun(long column, long row, long endColumn);
    // The row of the first data line (see the model); -1 for a text without one.
    long DataStartRow();
    // Names the column (an empty name clears it); another column of that name loses it.
    void SetColumnName(long column, const char* name);
    // Whether the next paste names columns of texts too (see the model).
    void SetTextColumnsNamed(bool named);
    // The data set a LAS file shows, set before PasteText: "LOG" (the default), "TOPS", ...
    void SetLasDataSet(const char* kind);

private:
    // Runs the member of one of the wrapper's calls (checked once, when first bound).
    Value Call(int call, const Value* args = nullptr);

    std::unique_ptr<TextParseGridModel> m_model;
    const Member<TextParseGridModel>* const* m_members;
    CellValueHandler m_cellValue;
    CellValuesHandler m_cellValues;
};

}  // namespace vorlane
