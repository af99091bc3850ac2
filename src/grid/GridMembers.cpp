// GridMembers: the grid's members in DISPID order.
#include "grid/GridMembers.h"

#include <cstdint>

#include "grid/TextParseGridModel.h"

namespace vorlane {

namespace {

using K = MemberKind;
using T = VarType;
using Grid = TextParseGridModel;

// Arguments arrive as 32-bit automation longs.
double CellValue(const Grid& g, long column, long row)
{
    // Where long has 64 bits, the cast keeps the low 32, so 4294967296 would ask for column 0; a
    // caller of the direct form has to pass values that fit 32 bits.
    return g.GetCellValue(static_cast<std::int32_t>(column), static_cast<std::int32_t>(row));
}

void CellValues(const Grid& g, const int* columns, std::size_t count, long row, std::size_t rows, double* const* outs)
{
    g.GetCellValues(columns, count, static_cast<std::int32_t>(row), rows, outs);
}

const GridMember kMembers[] = {
    {"GridColor", kDispGridColor, K::Property, 0, {}, T::Long,
     [](Grid& g, const Value*) { return Value::Long(static_cast<std::int32_t>(g.Color())); },
     [](Grid& g, const Value& v) { g.SetGridColor(static_cast<std::uint32_t>(v.AsLong())); }},
    {"ColCount", kDispColCount, K::Property, 0, {}, T::Long,
     [](Grid& g, const Value*) { return Value::Long(g.ColCount()); }, nullptr},
    {"RowCount", kDispRowCount, K::Property, 0, {}, T::Long,
     [](Grid& g, const Value*) { return Value::Long(g.RowCount()); }, nullptr},
    {"PasteText", kDispPasteText, K::Method, 0, {}, T::Bool,
     [](Grid& g, const Value*) { return Value::Bool(g.PasteText()); }, nullptr},
    {"GetCellText", kDispGetCellText, K::Method, 2, {T::Long, T::Long}, T::String,
     [](Grid& g, const Value* a) { return Value::String(g.CellText(a[0].AsLong(), a[1].AsLong())); },
     nullptr},
    {"GetCellValue", kDispGetCellValue, K::Method, 2, {T::Long, T::Long}, T::Double,
     [](Grid& g, const Value* a) { return Value::Double(CellValue(g, a[0].AsLong(), a[1].AsLong())); },
     nullptr},
    {"SetNameList", kDispSetNameList, K::Method, 1, {T::String}, T::Empty,
     [](Grid& g, const Value* a) { g.SetNameList(a[0].AsString()); return Value(); }, nullptr},
    {"FindColumn", kDispFindColumn, K::Method, 2, {T::String, T::Bool}, T::Long,
     [](Grid& g, const Value* a) { return Value::Long(g.FindColumn(a[0].AsString(), a[1].AsBool())); },
     nullptr},
    {"GetColumnName", kDispGetColumnName, K::Method, 2, {T::Long, T::Bool}, T::String,
     [](Grid& g, const Value* a) { return Value::String(g.GetColumnName(a[0].AsLong(), a[1].AsBool())); },
     nullptr},
    {"GetTextRun", kDispGetTextRun, K::Method, 3, {T::Long, T::Long, T::Long}, T::String,
     [](Grid& g, const Value* a) { return Value::String(g.GetTextRun(a[0].AsLong(), a[1].AsLong(), a[2].AsLong())); },
     nullptr},
    {"DataStartRow", kDispDataStartRow, K::Property, 0, {}, T::Long,
     [](Grid& g, const Value*) { return Value::Long(g.DataStartRow()); }, nullptr},
    {"SetColumnName", kDispSetColumnName, K::Method, 2, {T::Long, T::String}, T::Empty,
     [](Grid& g, const Value* a) { g.SetColumnName(a[0].AsLong(), a[1].Str()); return Value(); }, nullptr},
    {"TextColumnsNamed", kDispTextColumnsNamed, K::Property, 0, {}, T::Bool,
     [](Grid& g, const Value*) { return Value::Bool(g.TextColumnsNamed()); },
     [](Grid& g, const Value& v) { g.SetTextColumnsNamed(v.AsBool()); }},
    {"LasDataSet", kDispLasDataSet, K::Property, 0, {}, T::String,
     [](Grid& g, const Value*) { return Value::String(g.LasDataSet()); },
     [](Grid& g, const Value& v) { g.SetLasDataSet(v.Str()); }},
};

}  // namespace

const GridMemberTable& GridMembers()
{
    // Built on the first call and shared by all later ones; the count is derived from the array,
    // so an added row needs no second edit.
    static const GridMemberTable table{kMembers, sizeof kMembers / sizeof kMembers[0]};
    return table;
}

// The row's address is compared as well as its DISPID, so a copy of the row, or another table's
// row numbered 12, gives null and its caller stays with the boxed handler.
CellValueHandler DirectCellValue(const GridMember& member)
{
    return member.dispid == kDispGetCellValue && &member == FindMember(GridMembers(), kDispGetCellValue) ? &CellValue
                                                                                                        : nullptr;
}

CellValuesHandler DirectCellValues(const GridMember& member)
{
    return DirectCellValue(member) ? &CellValues : nullptr;
}

InvokeOutcome InvokeGridMember(TextParseGridModel& grid, long dispid, unsigned flags, const std::vector<Value>& args)
{
    if (const GridMember* m = FindMember(GridMembers(), dispid))
        return Invoke(grid, *m, flags, args);
    // A number between the listed ones, such as 6, ends here: the grid is not touched and only the
    // status is set.
    InvokeOutcome out;
    out.status = InvokeStatus::UnknownMember;
    return out;
}

}  // namespace vorlane
