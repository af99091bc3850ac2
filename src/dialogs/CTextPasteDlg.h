// CTextPasteDlg: the modal "粘贴 ASCII 文本数据" dialog that maps grid columns to text layers.
#pragma once

#include "dialogs/CPasteDialog.h"

namespace vorlane {

class CTextPasteDlg : public CPasteDialog {
public:
    enum { IDD = IDD_TEXT_PASTE };
    // The text layers go to kit.
    explicit CTextPasteDlg(CClipboardKit& kit) : CPasteDialog(IDD, kit) {}

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    bool FindKeyColumns(std::vector<long>& keys, CString& role, CString& name) override;
    double RangeDepth(double depth) const override { return static_cast<float>(depth); }
    std::unique_ptr<CClipBoadBase> BuildObject(const ColumnMapEntry& column, const std::vector<long>& keys,
                                               long firstRow) override;

private:
    long NextNamedColumn(long column, const std::vector<long>& keys) const;
};

}  // namespace vorlane
