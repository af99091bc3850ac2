// CTextParseGrid: the paste dialogs' wrapper of the grid, every call made by DISPID.
#pragma once

#include <initializer_list>
#include <memory>

#include "grid/GridMembers.h"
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
    double GetCellValue(long column, long row);
    void SetNameList(const char* names);
    long FindColumn(const char* name, bool partial);
    CString GetColumnName(long column, bool label);
    // The row's text from cell column up to cell endColumn or the row's end (see the model).
    CString GetTextRun(long column, long row, long endColumn);
    // The row of a LAS file's first data line; -1 for other texts.
    long DataStartRow();

private:
    // Calls the member; a failure raises the framework's exception, as a control's would.
    Value InvokeHelper(long dispid, GridCall call, std::initializer_list<Value> args = {});

    std::unique_ptr<TextParseGridModel> m_model;
};

}  // namespace vorlane
