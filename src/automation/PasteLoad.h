// PasteLoad: the Load of the curve and discrete objects, which map a file's columns in their
// paste dialog.
#pragma once

#include <cstddef>

#include "automation/HeaderScan.h"
#include "automation/ImportBoundary.h"
#include "automation/KitObjects.h"
#include "automation/RawText.h"
#include "platform/CFile.h"

namespace vorlane {

// The header scan of an object's files (ScanCurveHeader, ScanDiscreteHeader).
using HeaderScanner = CurveHeader (*)(const char* text, std::size_t size, NameList& names);

// Reads the file into the clipboard's block (kept nowhere else while the dialog runs), scans
// its header into the object's names, publishes the text, and runs the dialog that
// runDialog(header, names) makes from the header and the "|"-joined names: runDialog makes
// the dialog, gives it the header's depths (SetFileDepths) and returns RunPasteDialog's result.
template <class Object, class RunDialog>
bool LoadThroughPasteDialog(Object& object, const char* path, HeaderScanner scan, RunDialog&& runDialog)
{
    return RunImport(object, [&] {
        CFile file;
        file.Open(path, CFile::modeRead);
        object.m_arrNames.RemoveAll();
        RawTextPublication publication;
        const std::size_t size = ReadFileIntoPublication(file, publication);
        const CurveHeader header = scan(publication.MemFile().Data(), size, object.m_arrNames);
        PublishRawText(publication);
        return runDialog(header, JoinNames(object.m_arrNames));
    });
}

}  // namespace vorlane
