// CCurvePasteDlg: the modal "粘贴 ASCII 曲线数据" dialog that maps grid columns to curves.
#pragma once

#include <memory>
#include <optional>

#include "dialogs/CPasteDialog.h"

namespace vorlane {

class CCurvePasteDlg : public CPasteDialog {
public:
    enum { IDD = IDD_CURVE_PASTE };
    // The curves go to kit; names are the file's header names ("|"-joined, empty for none)
    // and fileInterval its own sample interval, which the interval box then shows.
    CCurvePasteDlg(CClipboardKit& kit, const char* names, std::optional<float> fileInterval);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void OnSize(unsigned type, int cx, int cy) override;
    void BuildObjects(const std::vector<long>& keys, long firstRow) override;

private:
    int m_nRightMargin = -1;
    int m_nBottomMargin = -1;
    CString m_strInterval = "0.125";
};

}  // namespace vorlane
