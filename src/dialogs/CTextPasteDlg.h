// CTextPasteDlg: the modal "粘贴 ASCII 文本数据" dialog that maps grid columns to text layers.
#pragma once

#include "grid/CTextParseGrid.h"
#include "platform/CDialog.h"
#include "text/NameList.h"

namespace vorlane {

class TextLayData;

class CTextPasteDlg : public CDialog {
public:
    enum { IDD = 8005 };
    explicit CTextPasteDlg(TextLayData* owner) : CDialog(IDD), m_pOwner(owner) {}

    int GetMappedCount() const { return m_columnMap.GetSize(); }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void BuildLayers(long topColumn, long bottomColumn);

    ColumnMap m_columnMap;
    TextLayData* m_pOwner;
    double m_dEndDepth = 8000.0;
    CString m_strStartRow = "1";
    CTextParseGrid m_grid;
    double m_dStartDepth = 0.0;
};

}  // namespace vorlane
