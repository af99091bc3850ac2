// CTextPasteDlg: the modal "粘贴 ASCII 文本数据" dialog that maps grid columns to text layers.
#pragma once

#include "dialogs/CPasteDialog.h"

namespace vorlane {

class TextLayData;

class CTextPasteDlg : public CPasteDialog {
public:
    enum { IDD = 8005 };
    explicit CTextPasteDlg(TextLayData* owner) : CPasteDialog(IDD), m_pOwner(owner) {}

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    bool FindKeyColumns(std::vector<long>& keys) override;
    void BuildObject(const ColumnMapEntry& column, const std::vector<long>& keys, long firstRow) override;

private:
    TextLayData* m_pOwner;
};

}  // namespace vorlane
