// CCurvePasteDlg: the modal "粘贴 ASCII 曲线数据" dialog that maps grid columns to curves.
#pragma once

#include "dialogs/CPasteDialog.h"

namespace vorlane {

class CCurveData;

class CCurvePasteDlg : public CPasteDialog {
public:
    enum { IDD = 8001 };
    CCurvePasteDlg(CCurveData* owner, const char* names);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void OnSize(unsigned type, int cx, int cy) override;
    bool FindKeyColumns(std::vector<long>& keys) override;
    void BuildObject(const ColumnMapEntry& column, const std::vector<long>& keys, long firstRow) override;

private:
    CString m_strNames;
    int m_nRightMargin = -1;
    int m_nBottomMargin = -1;
    CCurveData* m_pOwner;
    CString m_strInterval = "0.125";
};

}  // namespace vorlane
