// CTextParseGrid: each wrapper call as one call through the grid's member table.
#include "grid/CTextParseGrid.h"

#include "grid/TextParseGridModel.h"
#include "platform/Exceptions.h"

namespace vorlane {

namespace {

// The grid's DISPIDs.
enum : long {
    kGridColor = 3,
    kColCount = 4,
    kRowCount = 5,
    kPasteText = 8,
    kGetCellText = 11,
    kGetCellValue = 12,
    kSetNameList = 17,
    kFindColumn = 24,
    kGetColumnName = 25,
    kGetTextRun = 26,
    kDataStartRow = 27,
};

// The automation status codes a failed call would bring back.
constexpr std::int32_t kDispUnknownName = static_cast<std::int32_t>(0x80020003);
constexpr std::int32_t kDispTypeMismatch = static_cast<std::int32_t>(0x80020005);
constexpr std::int32_t kDispBadParamCount = static_cast<std::int32_t>(0x8002000E);

}  // namespace

CTextParseGrid::CTextParseGrid() : m_model(std::make_unique<TextParseGridModel>()) {}

CTextParseGrid::~CTextParseGrid() = default;

GridView& CTextParseGrid::View()
{
    return *m_model;
}

Value CTextParseGrid::InvokeHelper(long dispid, GridCall call, std::initializer_list<Value> args)
{
    Value result;
    switch (InvokeGridMember(*m_model, dispid, call, args.begin(), args.size(), result)) {
    case GridCallStatus::Ok:
        return result;
    case GridCallStatus::OutOfMemory:
        throw CMemoryException();
    case GridCallStatus::TypeMismatch:
        throw COleException(kDispTypeMismatch);
    case GridCallStatus::BadParamCount:
        throw COleException(kDispBadParamCount);
    case GridCallStatus::UnknownMember:
        break;
    }
    throw COleException(kDispUnknownName);
}

void CTextParseGrid::SetGridColor(long color)
{
    InvokeHelper(kGridColor, GridCall::Put, {Value::Long(static_cast<std::int32_t>(color))});
}

long CTextParseGrid::GetGridColor()
{
    return InvokeHelper(kGridColor, GridCall::Get).AsLong();
}

long CTextParseGrid::ColCount()
{
    return InvokeHelper(kColCount, GridCall::Get).AsLong();
}

long CTextParseGrid::RowCount()
{
    return InvokeHelper(kRowCount, GridCall::Get).AsLong();
}

bool CTextParseGrid::PasteText()
{
    return InvokeHelper(kPasteText, GridCall::Method).AsBool();
}

CString CTextParseGrid::GetCellText(long column, long row)
{
    return CString(InvokeHelper(kGetCellText, GridCall::Method,
                                {Value::Long(static_cast<std::int32_t>(column)),
                                 Value::Long(static_cast<std::int32_t>(row))}).Str());
}

double CTextParseGrid::GetCellValue(long column, long row)
{
    return InvokeHelper(kGetCellValue, GridCall::Method,
                        {Value::Long(static_cast<std::int32_t>(column)),
                         Value::Long(static_cast<std::int32_t>(row))}).AsDouble();
}

void CTextParseGrid::SetNameList(const char* names)
{
    InvokeHelper(kSetNameList, GridCall::Method, {Value::String(names)});
}

long CTextParseGrid::FindColumn(const char* name, bool partial)
{
    return InvokeHelper(kFindColumn, GridCall::Method, {Value::String(name), Value::Bool(partial)}).AsLong();
}

CString CTextParseGrid::GetTextRun(long column, long row, long endColumn)
{
    return CString(InvokeHelper(kGetTextRun, GridCall::Method,
                                {Value::Long(static_cast<std::int32_t>(column)), Value::Long(static_cast<std::int32_t>(row)),
                                 Value::Long(static_cast<std::int32_t>(endColumn))}).Str());
}

CString CTextParseGrid::GetColumnName(long column, bool label)
{
    return CString(InvokeHelper(kGetColumnName, GridCall::Method,
                                {Value::Long(static_cast<std::int32_t>(column)), Value::Bool(label)}).Str());
}

long CTextParseGrid::DataStartRow()
{
    return InvokeHelper(kDataStartRow, GridCall::Get).AsLong();
}

}  // namespace vorlane
