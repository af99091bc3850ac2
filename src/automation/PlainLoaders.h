// The plain loaders: LoadCopy(file, name) hands the file's text to one kit object of the
// class's kind and copies it to the clipboard at once.
#pragma once

#include <memory>

#include "automation/AutomationObject.h"
#include "automation/LasRecords.h"
#include "platform/CFile.h"

namespace vorlane {

class CClipBoadBase;

// One plain import: read, publish, let a fresh kit object read the text, copy it if taken.
// A LAS file is read by readLas instead (its data set of the kind, or a message that it has
// none: the raw text is then all that reaches the clipboard, as for a refused text). A null
// name selects defaultName. False only when an exception ended the import; the file is
// closed on every path.
bool PlainLoadCopy(CCmdTarget& target, CFile& file, const char* path, const char* name,
                   const char* defaultName, std::unique_ptr<CClipBoadBase> (*make)(), LasRecordReader readLas);

// The five classes whose only member is the plain LoadCopy differ in kit kind and name.
template <class Kit>
class PlainLoaderObject : public AutomationObject {
public:
    bool LoadCopy(const char* file, const char* name);
    const ClassMembers& GetMemberTable() const override;

    CFile m_file;
};

class CCoreClipbard;
class CLithoClipboard;
class CPropLayClipboard;
class CSampleLayClipbard;
class CSymbolClipbard;

class CCoreData final : public PlainLoaderObject<CCoreClipbard> {};
class LithologyData final : public PlainLoaderObject<CLithoClipboard> {};
class PropLayData final : public PlainLoaderObject<CPropLayClipboard> {};
class CSampleData final : public PlainLoaderObject<CSampleLayClipbard> {};
class CSymbolData final : public PlainLoaderObject<CSymbolClipbard> {};

}  // namespace vorlane
