// CCurvePasteDlg: the modal "粘贴 ASCII 曲线数据" dialog that maps grid columns to curves.
#pragma once

#include "grid/CTextParseGrid.h"
#include "platform/CDialog.h"
#include "text/NameList.h"

namespace vorlane {

class CCurveData;

class CCurvePasteDlg : public CDialog {
public:
    enum { IDD = 8001 };
    CCurvePasteDlg(CCurveData* owner, const char* names);

    // The number of curves the confirmed dialog added to the owner's collection.
    int GetMappedCount() const { return m_columnMap.GetSize(); }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void OnOK() override;
    void OnSize(unsigned type, int cx, int cy) override;

private:
    void BuildCurves(long depthColumn);

    CString m_strNames;
    int m_nRightMargin = -1;
    int m_nBottomMargin = -1;
    ColumnMap m_columnMap;
    CCurveData* m_pOwner;
    double m_dEndDepth = 8000.0;
    CString m_strStartRow = "1";
    double m_dStartDepth = 0.0;
    CTextParseGrid m_grid;
    CString m_strInterval = "0.125";
};

}  // namespace vorlane
