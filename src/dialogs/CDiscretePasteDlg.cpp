// CDiscretePasteDlg: its dictionary prefix and default list, and the (depth, value) pairs
// it stores itself.
#include "dialogs/CDiscretePasteDlg.h"

#include <memory>

#include "kit/CDiscreteClipBoard.h"
#include "platform/WaitCursor.h"
#include "text/CurveNameDictionary.h"
#include "text/DefaultColumnLists.h"

namespace vorlane {

void CDiscretePasteDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    ExchangeRangeRowAndGrid(pDX);
}

bool CDiscretePasteDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    {
        CWaitCursor wait;
        FillGrid(m_strNames.IsEmpty() ? BuildColumnNameList(kDiscreteNamePrefix, kDiscreteDefaultList) : m_strNames);
    }
    UpdateData(false);
    return true;
}

std::unique_ptr<CClipBoadBase> CDiscretePasteDlg::BuildObject(const ColumnMapEntry& column, const std::vector<long>& keys,
                                                 long firstRow)
{
    auto object = std::make_unique<CDiscreteClipBoard>();
    object->m_arrPoints.RemoveAll();
    object->m_strName = column.strName;
    const long rows = m_grid.RowCount();
    // room for a pair per row; what the depth range leaves unused is given back below
    if (rows > firstRow)
        object->m_arrPoints.Reserve(static_cast<int>(rows - firstRow));
    for (long r = firstRow; r < rows; ++r) {
        const float depth = static_cast<float>(m_grid.GetCellValue(keys[0], r));
        if (!InDepthRange(depth, m_dStartDepth, m_dEndDepth))
            continue;
        const float value = static_cast<float>(ValueOrNull(m_grid.GetCellValue(column.nColumn, r)));
        object->m_arrPoints.Add(DEPTH_VALUE{depth, value});
    }
    // a copy into a block of the exact size only when the range left a good part unused
    const int kept = object->m_arrPoints.GetSize();
    if (rows - firstRow - kept > kept / 16)
        object->m_arrPoints.FreeExtra();
    // With no pair kept the range stays 0 to 0 and the object is still added.
    object->m_fTopDepth = kept ? object->m_arrPoints[0].depth : 0.0f;
    object->m_fBottomDepth = kept ? object->m_arrPoints[kept - 1].depth : 0.0f;
    return object;
}

}  // namespace vorlane
