// GridView: what a grid window shows and what its user changes, independent of the window.
//
// The grid's model (src/grid) implements it; the Windows grid window and the headless
// scripted user work through it. A dialog binds one to its grid control with
// sys::BindGridControl.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vorlane {

class GridView {
public:
    virtual ~GridView() = default;

    virtual int RowCount() const = 0;
    virtual int ColCount() const = 0;
    // The cell's bytes (code page 936), empty for a cell the row does not have.
    virtual std::string CellText(int column, int row) const = 0;
    // The name given to the column, empty when it has none.
    virtual std::string ColumnName(int column) const = 0;
    // The names offered for columns, in list order.
    virtual std::vector<std::string> OfferedNames() const = 0;
    // The user names a column (an offered name or one of their own, blanks around it
    // dropped); an empty name clears it. A name is held by one column at a time: giving it
    // to this column takes it from any other.
    virtual void SetColumnName(int column, const std::string& name) = 0;
    // Background colour as a Windows COLORREF (0x00BBGGRR).
    virtual std::uint32_t Color() const = 0;
    // Raised whenever rows, names or colour change, so a window can repaint.
    virtual unsigned Revision() const = 0;
};

}  // namespace vorlane
