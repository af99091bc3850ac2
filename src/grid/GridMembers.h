// GridMembers: the grid's member table (name, DISPID, kind, types) and its DISPIDs.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/MemberTable.h"

namespace vorlane {

class TextParseGridModel;

// The grid's DISPIDs, as a host of the control calls them.
enum GridDispid : long {
    kDispGridColor = 3,
    kDispColCount = 4,
    kDispRowCount = 5,
    kDispPasteText = 8,
    kDispGetCellText = 11,
    kDispGetCellValue = 12,
    kDispSetNameList = 17,
    kDispFindColumn = 24,
    kDispGetColumnName = 25,
    kDispGetTextRun = 26,
    kDispDataStartRow = 27,
    kDispSetColumnName = 28,
    kDispTextColumnsNamed = 29,
    kDispLasDataSet = 30,
};

using GridMember = Member<TextParseGridModel>;
using GridMemberTable = MemberTable<TextParseGridModel>;

const GridMemberTable& GridMembers();

// The GetCellValue member's body in its direct form, for a caller that checked its call once
// (the paste dialogs' wrapper): the same value the table's handler boxes. Null for any other
// member.
using CellValueHandler = double (*)(const TextParseGridModel& grid, long column, long row);
CellValueHandler DirectCellValue(const GridMember& member);
// The same member's body for a block of cells: what it gives for each cell of rows [row,
// row + rows) of count columns, those of columns[j] into outs[j] (TextParseGridModel::
// GetCellValues). Null for any other member.
using CellValuesHandler = void (*)(const TextParseGridModel& grid, const int* columns, std::size_t count, long row,
                                   std::size_t rows, double* const* outs);
CellValuesHandler DirectCellValues(const GridMember& member);

// A call of the grid by DISPID, checked as a host's call is (see Invoke).
InvokeOutcome InvokeGridMember(TextParseGridModel& grid, long dispid, unsigned flags, const std::vector<Value>& args);

}  // namespace vorlane
