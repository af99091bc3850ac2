// CTextPasteDlg: the name list, the header's names, the top and bottom columns, and the text records.
#include "dialogs/CTextPasteDlg.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "kit/CTextLayClipboard.h"
#include "platform/MessageBox.h"
#include "text/DefaultColumnLists.h"
#include "text/LeftOutRows.h"

namespace vorlane {

namespace {

// The offered names: the fixed list, with the header's text columns after "顶深|底深|".
CString OfferedNames(const std::vector<ColumnMapEntry>& header)
{
    const std::size_t keys = std::strlen(kTopColumnName) + std::strlen(kBottomColumnName) + 2;
    CString list(std::string(kTextLayerColumnList, keys));
    for (const ColumnMapEntry& column : header) {
        if (column.strName != kTopColumnName && column.strName != kBottomColumnName)
            list += column.strName + "|";
    }
    list += kTextLayerColumnList + keys;
    return list;
}

}  // namespace

void CTextPasteDlg::SetHeaderColumns(std::vector<ColumnMapEntry> columns, long dataRow, std::string lasDataSet)
{
    m_headerColumns = std::move(columns);
    m_nDataRow = dataRow;
    m_strLasDataSet = std::move(lasDataSet);
}

void CTextPasteDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    ExchangeRangeRowAndGrid(pDX);
}

bool CTextPasteDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_grid.SetTextColumnsNamed(true);  // a layer's columns hold texts
    if (!m_strLasDataSet.empty())
        m_grid.SetLasDataSet(m_strLasDataSet.c_str());
    FillGrid(OfferedNames(m_headerColumns));  // no wait cursor: the list is short
    UpdateData(false);
    return true;
}

void CTextPasteDlg::PreselectColumns()
{
    if (m_nDataRow < 0)
        return;
    const long columns = m_grid.ColCount();
    for (long i = 0; i < columns; ++i)
        m_grid.SetColumnName(i, "");
    for (const ColumnMapEntry& column : m_headerColumns)
        m_grid.SetColumnName(column.nColumn, column.strName);
    m_strStartRow = CString(std::to_string(m_nDataRow));
}

bool CTextPasteDlg::FindKeyColumns(std::vector<long>& keys, CString& role, CString& name)
{
    const long top = m_grid.FindColumn(kTopColumnName, true);
    if (top < 0) {
        role = kTopColumnName;
        name = kTopColumnName;
        return false;
    }
    keys.push_back(top);
    keys.push_back(m_grid.FindColumn(kBottomColumnName, true));
    return true;
}

bool CTextPasteDlg::PrepareRows(const std::vector<long>& keys, long firstRow)
{
    const long rows = m_grid.RowCount();
    const std::size_t count = rows > firstRow ? static_cast<std::size_t>(rows - firstRow) : 0;
    m_tops.assign(count, 0.0f);
    m_bottoms.assign(count, 0.0f);
    std::vector<bool> ownBottom(count, true);
    m_shifts.assign(count, 0);
    m_nShiftFrom = -1;
    m_nLastNamed = std::max(keys[0], keys[1]);
    for (long c = 0; c < m_grid.ColCount(); ++c) {
        if (c == keys[0] || c == keys[1] || m_grid.GetColumnName(c, false).IsEmpty())
            continue;
        if (c < keys[0])
            m_nShiftFrom = c;
        m_nLastNamed = std::max(m_nLastNamed, c);
    }
    bool anyTop = false;
    m_nWithoutTop = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const long r = firstRow + static_cast<long>(i);
        m_tops[i] = static_cast<float>(m_grid.GetCellValue(keys[0], r));
        if (std::isnan(m_tops[i]))
            m_shifts[i] = WordsShift(keys, r);
        if (m_shifts[i] > 0)
            m_tops[i] = static_cast<float>(m_grid.GetCellValue(ShiftedColumn(keys[0], i), r));
        anyTop = anyTop || !std::isnan(m_tops[i]);
        if (std::isnan(m_tops[i]) && HoldsCell(r))
            ++m_nWithoutTop;
        if (keys[1] < 0) {
            ownBottom[i] = false;
            continue;
        }
        const long bottom = ShiftedColumn(keys[1], i);
        m_bottoms[i] = static_cast<float>(m_grid.GetCellValue(bottom, r));
        ownBottom[i] = !std::isnan(m_bottoms[i]) || !m_grid.GetCellText(bottom, r).IsEmpty();
    }
    if (!anyTop) {
        AfxMessageBox("顶深列从起始行起没有深度：没有可导入的数据行。", sys::kMbOk | sys::kMbIconExclamation);
        return false;
    }
    // a row without a bottom ends at the next row's top that is a number, the last at the end depth
    float nextTop = static_cast<float>(m_dEndDepth);
    m_nLeftOut = 0;
    m_bTopsOnly = false;
    for (std::size_t i = count; i-- > 0;) {
        const float top = m_tops[i];
        if (!ownBottom[i]) {
            m_bottoms[i] = nextTop;
            m_bTopsOnly = true;
        }
        if (!std::isnan(top))
            nextTop = top;
        if (InDepthRange(top, m_dStartDepth, m_dEndDepth) && !(top < m_bottoms[i]))
            ++m_nLeftOut;
    }
    return true;
}

// One message for the rows left out: those without a top, then those whose bottom is not
// below their top.
void CTextPasteDlg::ReportRows()
{
    if (m_nLeftOut == 0 && m_nWithoutTop == 0)
        return;
    CString text;
    if (m_nWithoutTop > 0)
        text = RowsWithoutDepthMessage(m_nWithoutTop, kTopColumnName);
    if (m_nLeftOut > 0) {
        text += "有 " + CString(std::to_string(m_nLeftOut)) + " 行的底深不深于顶深，未导入。";
        if (m_bTopsOnly)
            text += "没有底深的行以下一行的顶深为底深，最后一行以终止深度为底深。";
    }
    AfxMessageBox(text, sys::kMbOk | sys::kMbIconInformation);
}

// A text of several words in a text aligned with blanks fills as many cells, so the top
// (and every column after the text) stands that many cells further right: the shift is the
// fewest cells right of the top column where a number stands, when the row's text run
// covers them (a delimited text's run is its one field) and the row has as many cells more
// right of its last named column (a row whose top is a word such as "n/a" has none). Asked
// of a row whose top cell is no number.
long CTextPasteDlg::WordsShift(const std::vector<long>& keys, long row)
{
    constexpr long kMaxWords = 8;
    if (m_nShiftFrom < 0)
        return 0;
    for (long k = 1; k <= kMaxWords; ++k) {
        if (std::isnan(m_grid.GetCellValue(keys[0] + k, row)))
            continue;
        const bool runCovers = m_grid.GetTextRun(m_nShiftFrom, row, keys[0] + k) != m_grid.GetCellText(m_nShiftFrom, row);
        return runCovers && !m_grid.GetCellText(m_nLastNamed + k, row).IsEmpty() ? k : 0;
    }
    return 0;
}

long CTextPasteDlg::ShiftedColumn(long column, std::size_t i) const
{
    return column > m_nShiftFrom ? column + m_shifts[i] : column;
}

// A text runs up to the next named column (in a file aligned with blanks, where a text of
// several words fills several cells); -1 when no named column lies right of it.
long CTextPasteDlg::NextNamedColumn(long column, const std::vector<long>& keys) const
{
    long next = -1;
    auto consider = [&](long c) {
        if (c > column && (next < 0 || c < next))
            next = c;
    };
    for (long key : keys)
        consider(key);
    for (int i = 0; i < m_columnMap.GetSize(); ++i)
        consider(m_columnMap[i].nColumn);
    return next;
}

void CTextPasteDlg::BuildObjects(const std::vector<long>& keys, long firstRow)
{
    for (int i = 0; i < m_columnMap.GetSize(); ++i)
        AddObject(BuildObject(m_columnMap[i], keys, firstRow));
}

std::unique_ptr<CClipBoadBase> CTextPasteDlg::BuildObject(const ColumnMapEntry& column, const std::vector<long>& keys,
                                                 long firstRow)
{
    auto layer = std::make_unique<CTextLayClipboard>();
    layer->m_arrTexts.RemoveAll();
    layer->m_strName = column.strName;
    const long end = NextNamedColumn(column.nColumn, keys);
    for (std::size_t i = 0; i < m_tops.size(); ++i) {
        TOP_BOT_TEXT record;
        record.top = m_tops[i];
        record.bottom = m_bottoms[i];
        if (!(record.top < record.bottom) || !InDepthRange(record.top, m_dStartDepth, m_dEndDepth))
            continue;
        record.text = m_grid.GetTextRun(ShiftedColumn(column.nColumn, i), firstRow + static_cast<long>(i),
                                        end < 0 ? end : ShiftedColumn(end, i));
        layer->m_arrTexts.Add(std::move(record));
    }
    // The layer spans its first record's top to its last record's bottom; 0 to 0 when no
    // record was kept, and the layer is still added.
    const int kept = layer->m_arrTexts.GetSize();
    layer->m_fTopDepth = kept ? layer->m_arrTexts[0].top : 0.0f;
    layer->m_fBottomDepth = kept ? layer->m_arrTexts[kept - 1].bottom : 0.0f;
    return layer;
}

}  // namespace vorlane
