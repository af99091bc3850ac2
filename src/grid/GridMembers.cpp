// GridMembers: the grid's members in DISPID order and the checked call through them.
#include "grid/GridMembers.h"

#include <new>

#include "grid/TextParseGridModel.h"

namespace vorlane {

namespace {

using K = GridMemberKind;
using T = VarType;
using Grid = TextParseGridModel;

const GridMember kMembers[] = {
    {"GridColor", 3, K::Property, 0, {}, T::Long,
     [](Grid& g, const Value*) { return Value::Long(static_cast<std::int32_t>(g.Color())); },
     [](Grid& g, const Value& v) { g.SetGridColor(static_cast<std::uint32_t>(v.AsLong())); }},
    {"ColCount", 4, K::Property, 0, {}, T::Long,
     [](Grid& g, const Value*) { return Value::Long(g.ColCount()); }, nullptr},
    {"RowCount", 5, K::Property, 0, {}, T::Long,
     [](Grid& g, const Value*) { return Value::Long(g.RowCount()); }, nullptr},
    {"PasteText", 8, K::Method, 0, {}, T::Bool,
     [](Grid& g, const Value*) { return Value::Bool(g.PasteText()); }, nullptr},
    {"GetCellText", 11, K::Method, 2, {T::Long, T::Long}, T::String,
     [](Grid& g, const Value* a) { return Value::String(g.CellText(a[0].AsLong(), a[1].AsLong())); },
     nullptr},
    {"GetCellValue", 12, K::Method, 2, {T::Long, T::Long}, T::Double,
     [](Grid& g, const Value* a) { return Value::Double(g.GetCellValue(a[0].AsLong(), a[1].AsLong())); },
     nullptr},
    {"SetNameList", 17, K::Method, 1, {T::String}, T::Empty,
     [](Grid& g, const Value* a) { g.SetNameList(a[0].AsString()); return Value(); }, nullptr},
    {"FindColumn", 24, K::Method, 2, {T::String, T::Bool}, T::Long,
     [](Grid& g, const Value* a) { return Value::Long(g.FindColumn(a[0].AsString(), a[1].AsBool())); },
     nullptr},
    {"GetColumnName", 25, K::Method, 2, {T::Long, T::Bool}, T::String,
     [](Grid& g, const Value* a) { return Value::String(g.GetColumnName(a[0].AsLong(), a[1].AsBool())); },
     nullptr},
    {"GetTextRun", 26, K::Method, 3, {T::Long, T::Long, T::Long}, T::String,
     [](Grid& g, const Value* a) { return Value::String(g.GetTextRun(a[0].AsLong(), a[1].AsLong(), a[2].AsLong())); },
     nullptr},
    {"DataStartRow", 27, K::Property, 0, {}, T::Long,
     [](Grid& g, const Value*) { return Value::Long(g.DataStartRow()); }, nullptr},
};

const GridMemberTable kTable = {kMembers, sizeof kMembers / sizeof kMembers[0]};

GridCallStatus Check(const GridMember& m, GridCall call, const Value* args, std::size_t count)
{
    if (m.kind == K::Property) {
        if (call == GridCall::Method || (call == GridCall::Put && !m.put))
            return GridCallStatus::UnknownMember;
        const std::size_t wanted = call == GridCall::Put ? 1 : 0;
        if (count != wanted)
            return GridCallStatus::BadParamCount;
        if (call == GridCall::Put && args[0].Type() != m.result)
            return GridCallStatus::TypeMismatch;
        return GridCallStatus::Ok;
    }
    if (call != GridCall::Method)
        return GridCallStatus::UnknownMember;
    if (count != static_cast<std::size_t>(m.paramCount))
        return GridCallStatus::BadParamCount;
    for (int i = 0; i < m.paramCount; ++i) {
        if (args[i].Type() != m.params[i])
            return GridCallStatus::TypeMismatch;
    }
    return GridCallStatus::Ok;
}

}  // namespace

const GridMemberTable& GridMembers()
{
    return kTable;
}

const GridMember* FindGridMember(long dispid)
{
    for (const GridMember& m : kMembers) {
        if (m.dispid == dispid)
            return &m;
    }
    return nullptr;
}

GridCallStatus InvokeGridMember(TextParseGridModel& grid, long dispid, GridCall call,
                                const Value* args, std::size_t count, Value& result)
{
    const GridMember* m = FindGridMember(dispid);
    if (!m)
        return GridCallStatus::UnknownMember;
    const GridCallStatus status = Check(*m, call, args, count);
    if (status != GridCallStatus::Ok)
        return status;
    try {
        if (call == GridCall::Put)
            m->put(grid, args[0]);
        else
            result = m->get(grid, args);
        return GridCallStatus::Ok;
    } catch (const std::bad_alloc&) {
        return GridCallStatus::OutOfMemory;
    }
}

GridCallStatus InvokeGridMember(TextParseGridModel& grid, long dispid, GridCall call,
                                const std::vector<Value>& args, Value& result)
{
    return InvokeGridMember(grid, dispid, call, args.data(), args.size(), result);
}

}  // namespace vorlane
