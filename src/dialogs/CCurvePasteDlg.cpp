// CCurvePasteDlg: exchange, grid set-up, margins, and one curve per named column on OK.
#include "dialogs/CCurvePasteDlg.h"

#include <charconv>
#include <memory>

#include "automation/CCurveData.h"
#include "dialogs/PasteDialogSteps.h"
#include "kit/CCurverClipboard.h"
#include "platform/WaitCursor.h"
#include "text/CurveNameDictionary.h"
#include "text/DefaultColumnLists.h"
#include "text/Number.h"

namespace vorlane {

namespace {

constexpr int IDC_START_DEPTH = 8007;
constexpr int IDC_END_DEPTH = 8008;
constexpr int IDC_START_ROW = 8009;
constexpr int IDC_GRID = 8006;
constexpr int IDC_INTERVAL = 8010;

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

CCurvePasteDlg::CCurvePasteDlg(CCurveData* owner, const char* names)
    : CDialog(IDD), m_strNames(names), m_pOwner(owner)
{
    if (owner && owner->m_bHasFileInterval)
        m_strInterval = IntervalText(owner->m_fFileInterval);
}

void CCurvePasteDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_END_DEPTH, m_dEndDepth);
    DDV_MinMaxDouble(pDX, m_dEndDepth, 0, 8000);
    DDX_CBString(pDX, IDC_START_ROW, m_strStartRow);
    DDX_Text(pDX, IDC_START_DEPTH, m_dStartDepth);
    DDV_MinMaxDouble(pDX, m_dStartDepth, 0, 8000);
    DDX_Control(pDX, IDC_GRID, m_grid);
    DDX_CBString(pDX, IDC_INTERVAL, m_strInterval);
}

bool CCurvePasteDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    {
        CWaitCursor wait;
        const CString list = m_strNames.IsEmpty()
            ? BuildColumnNameList(kCurveNamePrefix, kCurveDefaultList) : m_strNames;
        FillGrid(m_grid, list);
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

void CCurvePasteDlg::OnOK()
{
    if (!UpdateData(true))
        return;
    const CString depthName = DepthColumnName(m_strNames, {"#DEPTH", "#depth", "DEPTH", "depth", "DEPT", "dept"});
    const long depthColumn = m_grid.FindColumn(depthName, true);
    if (depthColumn < 0)
        return;
    MapNamedColumns(m_grid, {depthColumn}, m_columnMap);
    {
        CWaitCursor wait;
        BuildCurves(depthColumn);
    }
    CDialog::OnOK();
}

void CCurvePasteDlg::BuildCurves(long depthColumn)
{
    const float interval = CurveInterval(m_strInterval);
    const long firstRow = StartRow(m_strStartRow);
    for (int i = 0; i < m_columnMap.GetSize(); ++i) {
        const ColumnMapEntry& entry = m_columnMap[i];
        auto curve = std::make_unique<CCurverClipboard>();
        curve->m_arrData.SetSize(0);
        curve->m_fInterval = interval;
        curve->m_strName = entry.strName;
        const long rows = m_grid.RowCount();
        int first = 1;
        for (long r = firstRow; r < rows; ++r) {
            const double depth = m_grid.GetCellValue(depthColumn, r);
            if (!InDepthRange(depth, m_dStartDepth, m_dEndDepth))
                continue;
            curve->SetData(depth, m_grid.GetCellValue(entry.nColumn, r), first);
            first = 0;
        }
        m_pOwner->m_kit.Add(curve.release());
    }
}

}  // namespace vorlane
