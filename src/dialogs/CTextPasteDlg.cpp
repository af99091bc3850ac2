// CTextPasteDlg: the fixed name list, the top and bottom columns, one layer per text column.
#include "dialogs/CTextPasteDlg.h"

#include <memory>

#include "automation/TextLayData.h"
#include "dialogs/PasteDialogSteps.h"
#include "kit/CTextLayClipboard.h"
#include "platform/WaitCursor.h"
#include "text/DefaultColumnLists.h"

namespace vorlane {

namespace {
constexpr int IDC_START_DEPTH = 8007;
constexpr int IDC_END_DEPTH = 8008;
constexpr int IDC_START_ROW = 8009;
constexpr int IDC_GRID = 8006;
constexpr char kTopColumn[] = "顶深";
constexpr char kBottomColumn[] = "底深";
}  // namespace

void CTextPasteDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_END_DEPTH, m_dEndDepth);
    DDV_MinMaxDouble(pDX, m_dEndDepth, 0, 8000);
    DDX_CBString(pDX, IDC_START_ROW, m_strStartRow);
    DDX_Control(pDX, IDC_GRID, m_grid);
    DDX_Text(pDX, IDC_START_DEPTH, m_dStartDepth);
    DDV_MinMaxDouble(pDX, m_dStartDepth, 0, 8000);
}

bool CTextPasteDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    FillGrid(m_grid, kTextLayerColumnList);
    UpdateData(false);
    return true;
}

void CTextPasteDlg::OnOK()
{
    if (!UpdateData(true))
        return;
    const long topColumn = m_grid.FindColumn(kTopColumn, true);
    if (topColumn < 0)
        return;
    const long bottomColumn = m_grid.FindColumn(kBottomColumn, true);
    if (bottomColumn < 0)
        return;
    MapNamedColumns(m_grid, {topColumn, bottomColumn}, m_columnMap);
    {
        CWaitCursor wait;
        BuildLayers(topColumn, bottomColumn);
    }
    CDialog::OnOK();
}

void CTextPasteDlg::BuildLayers(long topColumn, long bottomColumn)
{
    const long firstRow = StartRow(m_strStartRow);
    for (int i = 0; i < m_columnMap.GetSize(); ++i) {
        const ColumnMapEntry& entry = m_columnMap[i];
        auto layer = std::make_unique<CTextLayClipboard>();
        layer->m_arrTexts.RemoveAll();
        layer->m_strName = entry.strName;
        const long rows = m_grid.RowCount();
        for (long r = firstRow; r < rows; ++r) {
            TOP_BOT_TEXT record;
            record.top = static_cast<float>(m_grid.GetCellValue(topColumn, r));
            record.bottom = static_cast<float>(m_grid.GetCellValue(bottomColumn, r));
            if (!(record.top < record.bottom) || !InDepthRange(record.top, m_dStartDepth, m_dEndDepth))
                continue;
            record.text = m_grid.GetCellText(entry.nColumn, r);
            layer->m_arrTexts.Add(std::move(record));
        }
        // The layer spans its first record's top to its last record's bottom; 0 to 0 when
        // no record was kept, and the layer is still added.
        const int kept = layer->m_arrTexts.GetSize();
        layer->m_fTopDepth = kept ? layer->m_arrTexts[0].top : 0.0f;
        layer->m_fBottomDepth = kept ? layer->m_arrTexts[kept - 1].bottom : 0.0f;
        m_pOwner->m_kit.Add(layer.release());
    }
}

}  // namespace vorlane
