// CPasteDialog: the shared exchange, grid set-up and OK of the paste dialogs.
#include "dialogs/CPasteDialog.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/MessageBox.h"
#include "platform/ParallelParts.h"
#include "platform/WaitCursor.h"
#include "text/Bytes.h"
#include "text/DefaultColumnLists.h"
#include "text/LasMessages.h"
#include "text/LeftOutRows.h"
#include "text/Number.h"

namespace vorlane {

namespace {

// What the depth boxes accept, and where they start for a file that says nothing deeper.
constexpr double kLowestDepth = -99999;
constexpr double kDeepestDepth = 999999;
constexpr double kDefaultStartDepth = 0;
constexpr double kDefaultEndDepth = 8000;

// The value to put in a depth box so that what the box gives back lies at or below depth
// (up: at or above it): the box shows 15 significant digits.
double BoxValue(double depth, bool up)
{
    double v = depth;
    for (int i = 0; i < 64; ++i) {
        // Going up from 0.30000000000000004, the box would show 0.3, which is too small, so v
        // climbs one double at a time until 0.300000000000001 is shown.
        const double shown = ShownAndReadBack(v);
        if (up ? shown >= depth : shown <= depth)
            return v;
        v = std::nextafter(v, up ? kDeepestDepth : kLowestDepth);
    }
    return depth;
}

// The first grid row taken: the leading integer of the text; a row below 0 counts from 0.
long StartRow(const CString& text)
{
    const long row = AtoL(text.c_str());
    return row < 0 ? 0 : row;
}

constexpr char kNoDataRows[] = "文件中没有数据行，无法导入。";

bool IsKey(long column, const std::vector<long>& keys)
{
    for (long k : keys) {
        if (k == column)
            return true;
    }
    return false;
}

}  // namespace

void CPasteDialog::OnOK()
{
    if (!UpdateData(true))
        return;
    std::vector<long> keys;
    CString role, name;
    if (!FindKeyColumns(keys, role, name)) {
        const bool noData = (!m_strDepthColumn.IsEmpty() && m_grid.DataStartRow() < 0) || !HasDataRow();
        AfxMessageBox(noData ? CString(kNoDataRows) : "找不到" + role + "列：请把" + role + "所在的列命名为“" + name + "”。",
                      sys::kMbOk | sys::kMbIconExclamation);
        return;
    }
    const long firstRow = StartRow(m_strStartRow);
    if (!PrepareRows(keys, firstRow))
        return;
    const long columns = m_grid.ColCount();
    for (long i = 0; i < columns; ++i) {
        if (IsKey(i, keys))
            continue;
        const CString name = m_grid.GetColumnName(i, false);
        if (!name.IsEmpty())
            m_columnMap.Add(static_cast<int>(i), name);
    }
    {
        CWaitCursor wait;
        BuildObjects(keys, firstRow);
    }
    ReportRows();
    if (!m_leftOut.empty())
        AfxMessageBox(LeftOutSetsMessage(m_leftOut), sys::kMbOk | sys::kMbIconInformation);
    CDialog::OnOK();
}

long CPasteDialog::CountRowsInRange(long keyColumn, long firstRow)
{
    const long rows = m_grid.RowCount();
    long kept = 0;
    for (long r = firstRow; r < rows; ++r)
        kept += InDepthRange(RangeDepth(m_grid.GetCellValue(keyColumn, r)), m_dStartDepth, m_dEndDepth) ? 1 : 0;
    return kept;
}

int CPasteDialog::ColumnParts(std::size_t columns, std::size_t rows)
{
    constexpr std::size_t kNumbersPerPart = 1 << 14;
    return std::min(PartsFor(columns * rows, kNumbersPerPart), static_cast<int>(std::max<std::size_t>(columns, 1)));
}

bool CPasteDialog::PrepareRows(const std::vector<long>& keys, long firstRow)
{
    if (!HoldsNumber(keys[0]) && !HasDataRow()) {
        AfxMessageBox(kNoDataRows, sys::kMbOk | sys::kMbIconExclamation);
        return false;
    }
    const bool counted = m_counted.column == keys[0] && m_counted.firstRow == firstRow;
    m_nRowsWithoutDepth = counted ? m_counted.rows : RowsWithoutNumber(keys[0], firstRow);
    return true;
}

void CPasteDialog::ReportRows()
{
    if (m_nRowsWithoutDepth > 0)
        AfxMessageBox(RowsWithoutDepthMessage(m_nRowsWithoutDepth), sys::kMbOk | sys::kMbIconInformation);
}

std::size_t CPasteDialog::RowsWithoutNumber(long column, long firstRow)
{
    const long rows = m_grid.RowCount();
    std::size_t count = 0;
    for (long r = firstRow; r < rows; ++r) {
        if (std::isnan(m_grid.GetCellValue(column, r)) && HoldsCell(r))
            ++count;
    }
    return count;
}

bool CPasteDialog::HoldsCell(long row)
{
    const long columns = m_grid.ColCount();
    for (long c = 0; c < columns; ++c) {
        if (!m_grid.GetCellText(c, row).IsEmpty())
            return true;
    }
    return false;
}

bool CPasteDialog::HoldsNumber(long column)
{
    const long rows = m_grid.RowCount();
    for (long r = 0; r < rows; ++r) {
        if (!std::isnan(m_grid.GetCellValue(column, r)))
            return true;
    }
    return false;
}

bool CPasteDialog::HasDataRow()
{
    const long columns = m_grid.ColCount();
    const long rows = m_grid.RowCount();
    for (long r = 0; r < rows; ++r) {
        for (long c = 0; c < columns; ++c) {
            if (!std::isnan(m_grid.GetCellValue(c, r)))
                return true;
        }
    }
    return false;
}

void CPasteDialog::SetFileDepths(const CString& depthColumn, std::vector<double> depths,
                                 std::vector<std::string> leftOut)
{
    m_strDepthColumn = depthColumn;
    m_fileDepths = std::move(depths);
    m_leftOut = std::move(leftOut);
}

void CPasteDialog::FillGrid(const char* nameList)
{
    m_grid.SetGridColor(kGridColor);
    m_grid.SetNameList(nameList);
    m_grid.PasteText();
    PreselectColumns();
    TakeInFileDepths();
}

void CPasteDialog::TakeInFileDepths()
{
    const long dataRow = m_grid.DataStartRow();
    if (dataRow >= 0)
        m_strStartRow = CString(std::to_string(dataRow));
    double shallowest = kDefaultStartDepth;
    double deepest = kDefaultEndDepth;
    const auto takeIn = [&](double depth) {
        depth = RangeDepth(depth);
        if (!std::isfinite(depth))
            return;
        shallowest = std::min(shallowest, depth);
        deepest = std::max(deepest, depth);
    };
    for (double depth : m_fileDepths)
        takeIn(depth);
    std::vector<long> keys;
    CString role, name;
    FindKeyColumns(keys, role, name);
    if (!keys.empty() && keys[0] >= 0) {
        // the rows without a depth counted on the way, for an OK with this column and start row
        m_counted = {keys[0], StartRow(m_strStartRow), 0};
        const long rows = m_grid.RowCount();
        for (long r = m_counted.firstRow; r < rows; ++r) {
            const double depth = m_grid.GetCellValue(keys[0], r);
            if (std::isnan(depth))
                m_counted.rows += HoldsCell(r) ? 1 : 0;
            takeIn(depth);
        }
    }
    m_dStartDepth = BoxValue(std::max(shallowest, kLowestDepth), false);
    m_dEndDepth = BoxValue(std::min(deepest, kDeepestDepth), true);
}

bool CPasteDialog::FindKeyColumns(std::vector<long>& keys, CString& role, CString& name)
{
    name = m_strDepthColumn.IsEmpty() ? DepthColumnName(m_strNames, {"#DEPTH", "#depth", "DEPTH", "depth", "DEPT", "dept"})
                                      : m_strDepthColumn;
    role = kDepthColumnName;
    keys.push_back(m_grid.FindColumn(name, true));
    return keys[0] >= 0;
}

void CPasteDialog::ExchangeEndDepth(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_END_DEPTH, m_dEndDepth);
    DDV_MinMaxDouble(pDX, m_dEndDepth, kLowestDepth, kDeepestDepth);
}

void CPasteDialog::ExchangeStartDepth(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_START_DEPTH, m_dStartDepth);
    DDV_MinMaxDouble(pDX, m_dStartDepth, kLowestDepth, kDeepestDepth);
}

void CPasteDialog::ExchangeRangeRowAndGrid(CDataExchange* pDX)
{
    ExchangeEndDepth(pDX);
    DDX_CBString(pDX, IDC_START_ROW, m_strStartRow);
    DDX_Control(pDX, IDC_GRID, m_grid);
    ExchangeStartDepth(pDX);
}

CString DepthColumnName(const CString& names, std::initializer_list<const char*> words)
{
    const std::vector<std::string> list = SplitAtListBars(names.data(), names.data() + names.size());
    // The order of the words outranks that of the names: with DEPTH listed before DEPT, the names
    // "DEPT|DEPTH_M" give DEPTH. The word is returned, not the header name it matched.
    for (const char* word : words) {
        for (const std::string& name : list) {
            if (StartsWithIgnoringAsciiCase(name.data(), name.size(), word, std::strlen(word)))
                return word;
        }
    }
    return kDepthColumnName;
}

}  // namespace vorlane
