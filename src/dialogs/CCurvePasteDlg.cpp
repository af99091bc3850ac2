// CCurvePasteDlg: its exchange (with the sample interval), the grid's margins and the curves
// it builds.
#include "dialogs/CCurvePasteDlg.h"

#include <charconv>
#include <memory>

#include "kit/CCurverClipboard.h"
#include "platform/WaitCursor.h"
#include "text/CurveNameDictionary.h"
#include "text/DefaultColumnLists.h"
#include "text/Number.h"

namespace vorlane {

namespace {


// The smallest interval a curve takes, compared in double against the float's value.
constexpr float kMinimumInterval = 0.02f;

// The file's own interval, as the box shows it: the shortest text that reads back the same.
CString IntervalText(float interval)
{
    char text[32];
    const auto r = std::to_chars(text, text + sizeof text, interval);
    return CString(text, static_cast<std::size_t>(r.ptr - text));
}

float CurveInterval(const CString& text)
{
    const double v = AtoF(text.c_str());
    return v > static_cast<double>(kMinimumInterval) ? static_cast<float>(v) : kMinimumInterval;
}

}  // namespace

CCurvePasteDlg::CCurvePasteDlg(CClipboardKit& kit, const char* names, std::optional<float> fileInterval)
    : CPasteDialog(IDD, kit, names)
{
    if (fileInterval)
        m_strInterval = IntervalText(*fileInterval);
}

void CCurvePasteDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    ExchangeEndDepth(pDX);
    DDX_CBString(pDX, IDC_START_ROW, m_strStartRow);
    ExchangeStartDepth(pDX);
    DDX_Control(pDX, IDC_GRID, m_grid);
    DDX_CBString(pDX, IDC_INTERVAL, m_strInterval);
}

bool CCurvePasteDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    {
        CWaitCursor wait;
        FillGrid(m_strNames.IsEmpty() ? BuildColumnNameList(kCurveNamePrefix, kCurveDefaultList) : m_strNames);
        CRect client, grid;
        GetClientRect(&client);
        if (CWnd* item = GetDlgItem(IDC_GRID)) {
            item->GetWindowRect(&grid);
            ScreenToClient(&grid);
            m_nRightMargin = client.right - grid.right;
            m_nBottomMargin = client.bottom - grid.bottom;
        }
    }
    UpdateData(false);
    return true;
}

void CCurvePasteDlg::OnSize(unsigned type, int cx, int cy)
{
    CDialog::OnSize(type, cx, cy);
    CWnd* item = GetDlgItem(IDC_GRID);
    if (!item || !item->IsWindow() || m_nRightMargin < 0 || m_nBottomMargin < 0)
        return;
    CRect grid;
    item->GetWindowRect(&grid);
    ScreenToClient(&grid);
    grid.right = cx - m_nRightMargin;
    grid.bottom = cy - m_nBottomMargin;
    item->MoveWindow(grid, true);
}

std::unique_ptr<CClipBoadBase> CCurvePasteDlg::BuildObject(const ColumnMapEntry& column, const std::vector<long>& keys,
                                                 long firstRow)
{
    auto curve = std::make_unique<CCurverClipboard>();
    curve->m_arrData.SetSize(0);
    curve->m_fInterval = CurveInterval(m_strInterval);
    curve->m_strName = column.strName;
    // every curve of the paste reads the same rows: they keep one depth column between them
    curve->m_arrData.FollowDepths(m_sharedDepths);
    const long rows = m_grid.RowCount();
    int first = 1;
    for (long r = firstRow; r < rows; ++r) {
        const double depth = m_grid.GetCellValue(keys[0], r);
        if (!InDepthRange(depth, m_dStartDepth, m_dEndDepth))
            continue;
        curve->SetData(depth, ValueOrNull(m_grid.GetCellValue(column.nColumn, r)), first);
        first = 0;
    }
    if (!curve->m_arrData.ShareDepths(m_sharedDepths))
        m_sharedDepths = curve->m_arrData.DepthColumn();
    return curve;
}

}  // namespace vorlane
