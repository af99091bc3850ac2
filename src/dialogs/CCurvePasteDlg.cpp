// CCurvePasteDlg: its exchange (with the sample interval), the grid's margins and the curves
// it builds.
#include "dialogs/CCurvePasteDlg.h"

#include <charconv>
#include <memory>
#include <new>
#include <vector>

#include "kit/CCurverClipboard.h"
#include "platform/ParallelParts.h"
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
    // No terminator is written, so the length comes from r.ptr: 0.125 gives five characters. Even
    // a float such as -1.1754944e-38 needs far fewer than 32.
    const auto r = std::to_chars(text, text + sizeof text, interval);
    return CString(text, static_cast<std::size_t>(r.ptr - text));
}

float CurveInterval(const CString& text)
{
    const double v = AtoF(text.c_str());
    // A typed 0.125 passes; 0.01, zero and negative numbers become 0.02. A NaN fails the
    // comparison and also ends at the minimum.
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
    // FillGrid has set the start row and the depth range, so the boxes must be written again.
    UpdateData(false);
    return true;
}

void CCurvePasteDlg::OnSize(unsigned type, int cx, int cy)
{
    CDialog::OnSize(type, cx, cy);
    CWnd* item = GetDlgItem(IDC_GRID);
    // The margins start at -1, so a size change that arrives before OnInitDialog has measured them
    // leaves the grid alone.
    if (!item || !item->IsWindow() || m_nRightMargin < 0 || m_nBottomMargin < 0)
        return;
    CRect grid;
    item->GetWindowRect(&grid);
    ScreenToClient(&grid);
    // With a client width of 600 and the grid ending at 580 the margin is 20, so a width of 800
    // puts the edge at 780.
    grid.right = cx - m_nRightMargin;
    grid.bottom = cy - m_nBottomMargin;
    item->MoveWindow(grid, true);
}

// Every curve reads the same rows: they share one depth column, and their values are added
// band by band of rows.
void CCurvePasteDlg::BuildObjects(const std::vector<long>& keys, long firstRow)
{
    const auto count = static_cast<std::size_t>(m_columnMap.GetSize());
    if (count == 0)
        return;
    auto depths = std::make_shared<NumberColumn>();
    std::vector<NumberColumn> values(count);
    try {
        ForBandsInRange(keys[0], firstRow, [&](const double* bandDepths, const double* const* bandValues, std::size_t n) {
            // the columns side by side, the depths (column count) with the first share
            const int parts = ColumnParts(count + 1, n);
            RunParts(parts, [&](int part) {
                for (std::size_t j = static_cast<std::size_t>(part); j <= count; j += static_cast<std::size_t>(parts)) {
                    if (j == count) {
                        depths->AddEach(n, [bandDepths](std::size_t i) { return bandDepths[i]; });
                        continue;
                    }
                    const double* const numbers = bandValues[j];
                    values[j].AddEach(n, [numbers](std::size_t i) { return ValueOrNull(numbers[i]); });
                }
            });
        });
    } catch (const std::bad_alloc&) {
        throw CMemoryException();
    }
    const float interval = CurveInterval(m_strInterval);
    for (std::size_t j = 0; j < count; ++j) {
        auto curve = std::make_unique<CCurverClipboard>();
        curve->m_fInterval = interval;
        curve->m_strName = m_columnMap[static_cast<int>(j)].strName;
        curve->m_arrData.Adopt(depths, std::move(values[j]));
        AddObject(std::move(curve));
    }
}

}  // namespace vorlane
