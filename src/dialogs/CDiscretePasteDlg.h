// CDiscretePasteDlg: the modal "粘贴 ASCII 离散数据" dialog that maps grid columns to discrete data.
#pragma once

#include "grid/CTextParseGrid.h"
#include "platform/CDialog.h"
#include "text/NameList.h"

namespace vorlane {

class DiscreteData;

class CDiscretePasteDlg : public CDialog {
public:
    enum { IDD = 8003 };
    CDiscretePasteDlg(DiscreteData* owner, const char* names)
        : CDialog(IDD), m_strNames(names), m_pOwner(owner) {}

    int GetMappedCount() const { return m_columnMap.GetSize(); }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void BuildObjects(long depthColumn);

    CString m_strNames;
    ColumnMap m_columnMap;
    DiscreteData* m_pOwner;
    double m_dEndDepth = 8000.0;
    CString m_strStartRow = "1";
    CTextParseGrid m_grid;
    double m_dStartDepth = 0.0;
};

}  // namespace vorlane
