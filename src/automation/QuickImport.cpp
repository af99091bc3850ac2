// QuickLoadCopy: the LoadCopy of curves and discrete data.
#include "automation/QuickImport.h"

#include "automation/ImportBoundary.h"
#include "automation/RawText.h"
#include "dialogs/CDataNameDlg.h"
#include "kit/CClipboardKit.h"

namespace vorlane {

bool QuickLoadCopy(CCmdTarget& target, CFile& file, const char* path,
                   std::unique_ptr<CClipBoadBase> object, bool& loadNext)
{
    const bool ok = RunImport(target, [&] {
        RawTextPublication publication;
        PublishRawText(file, path, publication);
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
        return true;
    });
    file.Close();
    return ok;
}

}  // namespace vorlane
