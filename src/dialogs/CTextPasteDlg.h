// CTextPasteDlg: the modal "粘贴 ASCII 文本数据" dialog that maps grid columns to text layers.
#pragma once

#include "dialogs/DialogResult.h"

namespace vorlane {

class TextLayData;

class CTextPasteDlg {
public:
    explicit CTextPasteDlg(TextLayData* owner) : m_pOwner(owner) {}
    int DoModal() { return IDCANCEL; }  // the interactive dialog comes with the grid
    int GetMappedCount() const { return 0; }

private:
    TextLayData* m_pOwner;
};

}  // namespace vorlane
