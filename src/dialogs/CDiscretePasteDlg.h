// CDiscretePasteDlg: the modal "粘贴 ASCII 离散数据" dialog that maps grid columns to discrete data.
#pragma once

#include "dialogs/CPasteDialog.h"

namespace vorlane {

class CDiscretePasteDlg : public CPasteDialog {
public:
    enum { IDD = IDD_DISCRETE_PASTE };
    // The discrete data go to kit; names are the file's header names ("|"-joined, empty for none).
    CDiscretePasteDlg(CClipboardKit& kit, const char* names) : CPasteDialog(IDD, kit, names) {}

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    double RangeDepth(double depth) const override { return static_cast<float>(depth); }
    void BuildObjects(const std::vector<long>& keys, long firstRow) override;
};

}  // namespace vorlane
