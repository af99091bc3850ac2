// CDataNameDlg: the "输入参数" dialog asking the data name and whether to go on loading.
#pragma once

#include "dialogs/DialogIds.h"
#include "platform/CDialog.h"

namespace vorlane {

class CDataNameDlg : public CDialog {
public:
    enum { IDD = IDD_DATA_NAME };
    CDataNameDlg() : CDialog(IDD) {}

    CButton m_btnContinue;
    CEdit m_editName;
    CString m_strDataName = "NewData";
    bool m_bContinue = false;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void OnOK() override;
};

}  // namespace vorlane
