// CTextParseGrid: each wrapper call as one call through the grid's member table.
//
// Every call the wrapper makes (a member by DISPID, called as a method or a property read or
// write, with arguments of fixed types) is looked up and checked against the table once, the
// first time a grid is made; each call after that runs the member's handler at once. The call
// made once per cell, GetCellValue, runs the member's direct form (no boxing of its values), as
// does its form for a block of cells.
#include "grid/CTextParseGrid.h"

#include <cstdint>

#include "grid/GridMembers.h"
#include "grid/TextParseGridModel.h"
#include "platform/Exceptions.h"

namespace vorlane {

namespace {

// The calls the wrapper makes, in the order of the forms below.
enum WrapperCall {
    kPutGridColor,
    kGetGridColor,
    kGetColCount,
    kGetRowCount,
    kCallPasteText,
    kCallGetCellText,
    kCallGetCellValue,
    kCallSetNameList,
    kCallFindColumn,
    kCallGetColumnName,
    kCallGetTextRun,
    kGetDataStartRow,
    kCallSetColumnName,
    kPutTextColumnsNamed,
    kPutLasDataSet,
    kWrapperCalls
};

struct CallForm {
    long dispid;
    unsigned flags;
    std::size_t count;
    VarType types[3];
};

using T = VarType;

const CallForm kForms[kWrapperCalls] = {
    {kDispGridColor, kInvokePropertyPut, 1, {T::Long}},
    {kDispGridColor, kInvokePropertyGet, 0, {}},
    {kDispColCount, kInvokePropertyGet, 0, {}},
    {kDispRowCount, kInvokePropertyGet, 0, {}},
    {kDispPasteText, kInvokeMethod, 0, {}},
    {kDispGetCellText, kInvokeMethod, 2, {T::Long, T::Long}},
    {kDispGetCellValue, kInvokeMethod, 2, {T::Long, T::Long}},
    {kDispSetNameList, kInvokeMethod, 1, {T::String}},
    {kDispFindColumn, kInvokeMethod, 2, {T::String, T::Bool}},
    {kDispGetColumnName, kInvokeMethod, 2, {T::Long, T::Bool}},
    {kDispGetTextRun, kInvokeMethod, 3, {T::Long, T::Long, T::Long}},
    {kDispDataStartRow, kInvokePropertyGet, 0, {}},
    {kDispSetColumnName, kInvokeMethod, 2, {T::Long, T::String}},
    {kDispTextColumnsNamed, kInvokePropertyPut, 1, {T::Bool}},
    {kDispLasDataSet, kInvokePropertyPut, 1, {T::String}},
};

// The automation status codes a refused call brings back.
constexpr std::int32_t kDispUnknownName = static_cast<std::int32_t>(0x80020003);
constexpr std::int32_t kDispTypeMismatch = static_cast<std::int32_t>(0x80020005);
constexpr std::int32_t kDispBadParamCount = static_cast<std::int32_t>(0x8002000E);

std::int32_t RefusalCode(InvokeStatus status)
{
    switch (status) {
    case InvokeStatus::TypeMismatch: return kDispTypeMismatch;
    case InvokeStatus::BadParamCount: return kDispBadParamCount;
    default: return kDispUnknownName;
    }
}

// The members of the wrapper's calls, each checked for its form; a call the table refuses
// raises the framework's exception, as a control's would.
struct BoundCalls {
    BoundCalls()
    {
        for (int i = 0; i < kWrapperCalls; ++i) {
            const CallForm& f = kForms[i];
            const GridMember* m = FindMember(GridMembers(), f.dispid);
            if (!m)
                throw COleException(kDispUnknownName);
            const CallCheck check = CheckCall(*m, IsWritable(*m), f.flags, f.types, f.count);
            if (check.status != InvokeStatus::Ok)
                throw COleException(RefusalCode(check.status));
            members[i] = m;
        }
        cellValue = DirectCellValue(*members[kCallGetCellValue]);
        cellValues = DirectCellValues(*members[kCallGetCellValue]);
        if (!cellValue || !cellValues)
            throw COleException(kDispUnknownName);
    }
    const GridMember* members[kWrapperCalls];
    CellValueHandler cellValue;
    CellValuesHandler cellValues;
};

const BoundCalls& Bound()
{
    static const BoundCalls bound;
    return bound;
}

Value Long(long n)
{
    return Value::Long(static_cast<std::int32_t>(n));
}

}  // namespace

CTextParseGrid::CTextParseGrid()
    : m_model(std::make_unique<TextParseGridModel>()), m_members(Bound().members), m_cellValue(Bound().cellValue),
      m_cellValues(Bound().cellValues)
{
}

CTextParseGrid::~CTextParseGrid() = default;

GridView& CTextParseGrid::View()
{
    return *m_model;
}

Value CTextParseGrid::Call(int call, const Value* args)
{
    return RunChecked(*m_model, *m_members[call], kForms[call].flags, args);
}

void CTextParseGrid::SetGridColor(long color)
{
    const Value args[] = {Long(color)};
    Call(kPutGridColor, args);
}

long CTextParseGrid::GetGridColor()
{
    return Call(kGetGridColor).AsLong();
}

long CTextParseGrid::ColCount()
{
    return Call(kGetColCount).AsLong();
}

long CTextParseGrid::RowCount()
{
    return Call(kGetRowCount).AsLong();
}

bool CTextParseGrid::PasteText()
{
    return Call(kCallPasteText).AsBool();
}

CString CTextParseGrid::GetCellText(long column, long row)
{
    const Value args[] = {Long(column), Long(row)};
    return CString(Call(kCallGetCellText, args).Str());
}

void CTextParseGrid::SetNameList(const char* names)
{
    const Value args[] = {Value::String(names)};
    Call(kCallSetNameList, args);
}

long CTextParseGrid::FindColumn(const char* name, bool partial)
{
    const Value args[] = {Value::String(name), Value::Bool(partial)};
    return Call(kCallFindColumn, args).AsLong();
}

CString CTextParseGrid::GetTextRun(long column, long row, long endColumn)
{
    const Value args[] = {Long(column), Long(row), Long(endColumn)};
    return CString(Call(kCallGetTextRun, args).Str());
}

CString CTextParseGrid::GetColumnName(long column, bool label)
{
    const Value args[] = {Long(column), Value::Bool(label)};
    return CString(Call(kCallGetColumnName, args).Str());
}

void CTextParseGrid::SetColumnName(long column, const char* name)
{
    const Value args[] = {Long(column), Value::String(name)};
    Call(kCallSetColumnName, args);
}

long CTextParseGrid::DataStartRow()
{
    return Call(kGetDataStartRow).AsLong();
}

void CTextParseGrid::SetTextColumnsNamed(bool named)
{
    const Value args[] = {Value::Bool(named)};
    Call(kPutTextColumnsNamed, args);
}

void CTextParseGrid::SetLasDataSet(const char* kind)
{
    const Value args[] = {Value::String(kind)};
    Call(kPutLasDataSet, args);
}

}  // namespace vorlane
