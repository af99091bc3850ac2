// QuickLoadCopy: the LoadCopy of curves and discrete data.
#include "automation/QuickImport.h"

#include "automation/HeaderScan.h"
#include "automation/ImportBoundary.h"
#include "automation/RawText.h"
#include "dialogs/CDataNameDlg.h"
#include "kit/CClipboardKit.h"
#include "platform/MessageBox.h"
#include "text/LeftOutRows.h"

namespace vorlane {

bool QuickLoadCopy(CCmdTarget& target, CFile& file, const char* path,
                   std::unique_ptr<CClipBoadBase> object, HeaderWords words, bool& loadNext)
{
    const bool ok = RunImport(target, [&] {
        RawTextPublication publication;
        std::size_t leftOut = 0;
        {
            file.Open(path, CFile::modeRead);
            const CString text = ReadWholeFile(file);
            // the reader takes the rows from its first one on: those above it without a depth
            // are counted for the user
            leftOut = RowsWithoutDepthAboveData(text.data(), text.size(), words);
            PublishRawText(text, publication);
        }
        if (!object->LoadText(publication.Archive()))
            return true;
        CDataNameDlg dlg;
        if (dlg.DoModal() != IDOK)
            return true;
        object->m_strName = dlg.m_strDataName;
        CClipboardKit kit;
        kit.Add(object.release());
        kit.Copy();
        loadNext = dlg.m_bContinue;
        if (leftOut > 0)
            AfxMessageBox(RowsWithoutDepthMessage(leftOut), sys::kMbOk | sys::kMbIconInformation);
        return true;
    });
    file.Close();
    return ok;
}

}  // namespace vorlane
