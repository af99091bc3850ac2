// CDiscretePasteDlg: exchange, grid set-up, and one discrete object per named column on OK.
#include "dialogs/CDiscretePasteDlg.h"

#include <memory>

#include "automation/DiscreteData.h"
#include "dialogs/PasteDialogSteps.h"
#include "kit/CDiscreteClipBoard.h"
#include "platform/WaitCursor.h"
#include "text/CurveNameDictionary.h"
#include "text/DefaultColumnLists.h"

namespace vorlane {

namespace {
constexpr int IDC_START_DEPTH = 8007;
constexpr int IDC_END_DEPTH = 8008;
constexpr int IDC_START_ROW = 8009;
constexpr int IDC_GRID = 8006;
}  // namespace

void CDiscretePasteDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_END_DEPTH, m_dEndDepth);
    DDV_MinMaxDouble(pDX, m_dEndDepth, 0, 8000);
    DDX_CBString(pDX, IDC_START_ROW, m_strStartRow);
    DDX_Control(pDX, IDC_GRID, m_grid);
    DDX_Text(pDX, IDC_START_DEPTH, m_dStartDepth);
    DDV_MinMaxDouble(pDX, m_dStartDepth, 0, 8000);
}

bool CDiscretePasteDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    {
        CWaitCursor wait;
        const CString list = m_strNames.IsEmpty()
            ? BuildColumnNameList(kDiscreteNamePrefix, kDiscreteDefaultList) : m_strNames;
        FillGrid(m_grid, list);
    }
    UpdateData(false);
    return true;
}

void CDiscretePasteDlg::OnOK()
{
    if (!UpdateData(true))
        return;
    const CString depthName = DepthColumnName(m_strNames, {"#DEPTH", "#depth", "DEPTH", "depth"});
    const long depthColumn = m_grid.FindColumn(depthName, true);
    if (depthColumn < 0)
        return;
    MapNamedColumns(m_grid, {depthColumn}, m_columnMap);
    {
        CWaitCursor wait;
        BuildObjects(depthColumn);
    }
    CDialog::OnOK();
}

void CDiscretePasteDlg::BuildObjects(long depthColumn)
{
    const long firstRow = StartRow(m_strStartRow);
    for (int i = 0; i < m_columnMap.GetSize(); ++i) {
        const ColumnMapEntry& entry = m_columnMap[i];
        auto object = std::make_unique<CDiscreteClipBoard>();
        object->m_arrPoints.RemoveAll();
        object->m_strName = entry.strName;
        const long rows = m_grid.RowCount();
        for (long r = firstRow; r < rows; ++r) {
            const float depth = static_cast<float>(m_grid.GetCellValue(depthColumn, r));
            if (!InDepthRange(depth, m_dStartDepth, m_dEndDepth))
                continue;
            const float value = static_cast<float>(m_grid.GetCellValue(entry.nColumn, r));
            object->m_arrPoints.Add(DEPTH_VALUE{depth, value});
        }
        // With no pair kept the range stays 0 to 0 and the object is still added.
        const int kept = object->m_arrPoints.GetSize();
        object->m_fTopDepth = kept ? object->m_arrPoints[0].depth : 0.0f;
        object->m_fBottomDepth = kept ? object->m_arrPoints[kept - 1].depth : 0.0f;
        m_pOwner->m_kit.Add(object.release());
    }
}

}  // namespace vorlane
