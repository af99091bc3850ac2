// CDiscretePasteDlg: its dictionary prefix and default list, and the (depth, value) pairs
// it stores itself.
#include "dialogs/CDiscretePasteDlg.h"

#include <memory>
#include <vector>

#include "kit/CDiscreteClipBoard.h"
#include "platform/ParallelParts.h"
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

// Each object has room for its pairs from the start (the rows in range are counted first);
// the pairs are added band by band of rows.
void CDiscretePasteDlg::BuildObjects(const std::vector<long>& keys, long firstRow)
{
    const auto count = static_cast<std::size_t>(m_columnMap.GetSize());
    if (count == 0)
        return;
    const long kept = CountRowsInRange(keys[0], firstRow);
    std::vector<std::unique_ptr<CDiscreteClipBoard>> objects;
    for (std::size_t j = 0; j < count; ++j) {
        auto object = std::make_unique<CDiscreteClipBoard>();
        object->m_arrPoints.RemoveAll();
        object->m_strName = m_columnMap[static_cast<int>(j)].strName;
        object->m_arrPoints.Reserve(static_cast<int>(kept));
        objects.push_back(std::move(object));
    }
    ForBandsInRange(keys[0], firstRow, [&](const double* depths, const double* const* values, std::size_t n) {
        const int parts = ColumnParts(count, n);  // the objects side by side
        RunParts(parts, [&](int part) {
            for (std::size_t j = static_cast<std::size_t>(part); j < count; j += static_cast<std::size_t>(parts)) {
                auto& points = objects[j]->m_arrPoints;
                const int at = points.GetSize();
                points.SetSize(at + static_cast<int>(n));  // within the room reserved
                DEPTH_VALUE* const out = &points[at];
                const double* const column = values[j];
                for (std::size_t i = 0; i < n; ++i)
                    out[i] = DEPTH_VALUE{static_cast<float>(depths[i]), static_cast<float>(ValueOrNull(column[i]))};
            }
        });
    });
    for (auto& object : objects) {
        // With no pair kept the range stays 0 to 0 and the object is still added.
        const int n = object->m_arrPoints.GetSize();
        object->m_fTopDepth = n ? object->m_arrPoints[0].depth : 0.0f;
        object->m_fBottomDepth = n ? object->m_arrPoints[n - 1].depth : 0.0f;
        AddObject(std::move(object));
    }
}

}  // namespace vorlane
