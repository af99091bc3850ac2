// CDataNameDlg: the name box (at most 64 bytes) and the go-on-loading check box.
#include "dialogs/CDataNameDlg.h"

namespace vorlane {

namespace {
constexpr int kMaxNameBytes = 64;
}  // namespace

void CDataNameDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CONTINUE, m_btnContinue);
    DDX_Control(pDX, IDC_DATA_NAME, m_editName);
    DDX_Text(pDX, IDC_DATA_NAME, m_strDataName);
    // Checks the name that DDX_Text has just exchanged, so it must follow that line.
    DDV_MaxChars(pDX, m_strDataName, kMaxNameBytes);
    DDX_Check(pDX, IDC_CONTINUE, m_bContinue);
}

bool CDataNameDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_btnContinue.SetCheck(m_bContinue ? 1 : 0);
    return true;
}

void CDataNameDlg::OnOK()
{
    m_bContinue = m_btnContinue.GetCheck() != 0;
    CDialog::OnOK();
}

}  // namespace vorlane
