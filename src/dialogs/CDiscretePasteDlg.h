// CDiscretePasteDlg: the modal "粘贴 ASCII 离散数据" dialog that maps grid columns to discrete data.
#pragma once

#include "dialogs/DialogResult.h"
#include "platform/CString.h"

namespace vorlane {

class DiscreteData;

class CDiscretePasteDlg {
public:
    CDiscretePasteDlg(DiscreteData* owner, const char* names) : m_strNames(names), m_pOwner(owner) {}
    int DoModal() { return IDCANCEL; }  // the interactive dialog comes with the grid
    int GetMappedCount() const { return 0; }

private:
    CString m_strNames;
    DiscreteData* m_pOwner;
};

}  // namespace vorlane
