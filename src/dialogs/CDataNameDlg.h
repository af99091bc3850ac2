// CDataNameDlg: the "输入参数" dialog asking the data name and whether to go on loading.
#pragma once

#include "dialogs/DialogResult.h"
#include "platform/CString.h"

namespace vorlane {

class CDataNameDlg {
public:
    CDataNameDlg() = default;
    int DoModal() { return IDCANCEL; }  // the interactive dialog comes with the dialog layer

    CString m_strDataName = "NewData";
    bool m_bContinue = false;
};

}  // namespace vorlane
