// CTextPasteDlg: the fixed name list, the top and bottom columns, and the text records.
#include "dialogs/CTextPasteDlg.h"

#include <memory>

#include "kit/CTextLayClipboard.h"
#include "text/DefaultColumnLists.h"

namespace vorlane {

namespace {
constexpr char kTopColumn[] = "顶深";
constexpr char kBottomColumn[] = "底深";
}  // namespace

void CTextPasteDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    ExchangeRangeRowAndGrid(pDX);
}

bool CTextPasteDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    FillGrid(kTextLayerColumnList);  // no wait cursor: the list is fixed
    UpdateData(false);
    return true;
}

bool CTextPasteDlg::FindKeyColumns(std::vector<long>& keys, CString& role, CString& name)
{
    for (const char* key : {kTopColumn, kBottomColumn}) {
        const long column = m_grid.FindColumn(key, true);
        if (column < 0) {
            role = key;
            name = key;
            return false;
        }
        keys.push_back(column);
    }
    return true;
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

std::unique_ptr<CClipBoadBase> CTextPasteDlg::BuildObject(const ColumnMapEntry& column, const std::vector<long>& keys,
                                                 long firstRow)
{
    auto layer = std::make_unique<CTextLayClipboard>();
    layer->m_arrTexts.RemoveAll();
    layer->m_strName = column.strName;
    const long rows = m_grid.RowCount();
    const long end = NextNamedColumn(column.nColumn, keys);
    for (long r = firstRow; r < rows; ++r) {
        TOP_BOT_TEXT record;
        record.top = static_cast<float>(m_grid.GetCellValue(keys[0], r));
        record.bottom = static_cast<float>(m_grid.GetCellValue(keys[1], r));
        if (!(record.top < record.bottom) || !InDepthRange(record.top, m_dStartDepth, m_dEndDepth))
            continue;
        record.text = m_grid.GetTextRun(column.nColumn, r, end);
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
