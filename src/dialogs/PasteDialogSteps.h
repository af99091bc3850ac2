// The steps the three paste dialogs share: grid set-up, the depth word, the start row, the
// columns the user named.
#pragma once

#include <initializer_list>

#include "grid/CTextParseGrid.h"
#include "platform/CString.h"
#include "text/NameList.h"

namespace vorlane {

// The grid's pale yellow.
constexpr long kGridColor = 0xE6FFFF;

// Colours the grid, offers the names and fills it from the clipboard text.
void FillGrid(CTextParseGrid& grid, const char* nameList);

// The first of the words found in the header names, else "深度".
CString DepthColumnName(const CString& names, std::initializer_list<const char*> words);

// The first grid row taken: the leading integer of the text; a row below 0 counts from 0.
long StartRow(const CString& text);

// Every column other than the key columns that has a name, in column order.
void MapNamedColumns(CTextParseGrid& grid, std::initializer_list<long> keyColumns, ColumnMap& map);

// A depth in the range, bounds included; a depth that is not a number is not.
inline bool InDepthRange(double depth, double start, double end)
{
    return depth >= start && depth <= end;
}

}  // namespace vorlane
