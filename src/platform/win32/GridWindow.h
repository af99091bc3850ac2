// GridWindow: the paste dialogs' grid control, a window class of the module over a virtual list view.
//
// A dialog template places it as CONTROL "",8006,"VorlaneTextParseGrid",WS_TABSTOP,x,y,w,h.
// It shows the GridView bound to it: a first column of row numbers (from 0), one column per
// grid column headed by its name (or its number), the view's background colour. The user
// names a column by a click on its header, or by keyboard: Left and Right move the column
// cursor, F2 or Enter opens the name picker (the offered names, a field for a name of one's
// own, an entry that clears the name), Delete clears the cursor column's name.
#pragma once

#include <windows.h>

namespace vorlane {
class GridView;
}

namespace vorlane::win32 {

constexpr char kGridWindowClass[] = "VorlaneTextParseGrid";

// Registers the window class for the module; later calls do nothing. False when it cannot
// be registered. The module unregisters it before it is unloaded.
bool RegisterGridWindowClass(HINSTANCE module);
void UnregisterGridWindowClass(HINSTANCE module);

// Shows view in the grid window control (null: nothing). The view outlives the binding.
void BindGridWindow(HWND control, GridView* view);

// Messages a program (a test host) can send to a grid window, beside the user's mouse and
// keyboard. Text is in the ANSI code page.
enum : UINT {
    kGridGetColCount = WM_USER + 100,     // -> the number of grid columns
    kGridGetRowCount = WM_USER + 101,     // -> the number of rows
    kGridSetColumnName = WM_USER + 102,   // wParam column, lParam const char* (null or "" clears)
                                          // -> TRUE when the column exists
    kGridGetColumnName = WM_USER + 103,   // wParam column, lParam char[256] -> length, or -1
    kGridOpenPicker = WM_USER + 104,      // wParam column: opens its name picker -> TRUE
    kGridGetCellText = WM_USER + 105,     // lParam GridCellText* -> the cell's length, or -1
                                          // when no view is bound
    kGridGetOfferedName = WM_USER + 106,  // wParam index in the offered list, lParam char[256]
                                          // -> length, or -1 past the last
};

// A cell's text for kGridGetCellText: its bytes are copied into text (room bytes at most,
// with the closing zero); a cell the row does not have is empty.
struct GridCellText {
    int column;
    int row;
    char* text;
    int room;
};

}  // namespace vorlane::win32
