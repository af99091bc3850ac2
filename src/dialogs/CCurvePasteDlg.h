// CCurvePasteDlg: the modal "粘贴 ASCII 曲线数据" dialog that maps grid columns to curves.
#pragma once

#include "dialogs/DialogResult.h"
#include "platform/CString.h"

namespace vorlane {

class CCurveData;

class CCurvePasteDlg {
public:
    CCurvePasteDlg(CCurveData* owner, const char* names) : m_strNames(names), m_pOwner(owner) {}
    int DoModal() { return IDCANCEL; }  // the interactive dialog comes with the grid
    int GetMappedCount() const { return 0; }

private:
    CString m_strNames;
    CCurveData* m_pOwner;
};

}  // namespace vorlane
