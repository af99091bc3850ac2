// CDiscretePasteDlg: the modal "粘贴 ASCII 离散数据" dialog that maps grid columns to discrete data.
#pragma once

#include "dialogs/CPasteDialog.h"

namespace vorlane {

class DiscreteData;

class CDiscretePasteDlg : public CPasteDialog {
public:
    enum { IDD = 8003 };
    CDiscretePasteDlg(DiscreteData* owner, const char* names)
        : CPasteDialog(IDD), m_strNames(names), m_pOwner(owner) {}

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    bool FindKeyColumns(std::vector<long>& keys) override;
    void BuildObject(const ColumnMapEntry& column, const std::vector<long>& keys, long firstRow) override;

private:
    CString m_strNames;
    DiscreteData* m_pOwner;
};

}  // namespace vorlane
