// CPasteDialog: the shared exchange, grid set-up and OK of the paste dialogs.
#include "dialogs/CPasteDialog.h"

#include "platform/WaitCursor.h"
#include "text/DefaultColumnLists.h"
#include "text/Number.h"

namespace vorlane {

namespace {

constexpr double kLowestDepth = 0;
constexpr double kDeepestDepth = 8000;

// The first grid row taken: the leading integer of the text; a row below 0 counts from 0.
long StartRow(const CString& text)
{
    const long row = AtoL(text.c_str());
    return row < 0 ? 0 : row;
}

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
    if (!FindKeyColumns(keys))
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
        const long firstRow = StartRow(m_strStartRow);
        for (int i = 0; i < m_columnMap.GetSize(); ++i)
            m_kit.Add(BuildObject(m_columnMap[i], keys, firstRow).release());
    }
    CDialog::OnOK();
}

void CPasteDialog::FillGrid(const char* nameList)
{
    m_grid.SetGridColor(kGridColor);
    m_grid.SetNameList(nameList);
    m_grid.PasteText();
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
    for (const char* word : words) {
        if (names.Find(word) >= 0)
            return word;
    }
    return kDepthColumnName;
}

}  // namespace vorlane
