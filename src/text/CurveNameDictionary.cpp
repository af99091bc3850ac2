// The curve-name dictionary: registry location, line scan, list string.
#include "text/CurveNameDictionary.h"

#include <cstring>

#include "platform/CArchive.h"
#include "platform/CFile.h"
#include "platform/RegistryKey.h"
#include "text/DefaultColumnLists.h"
#include "text/LineScan.h"
#include "text/NameList.h"

namespace vorlane {

namespace {

constexpr char kDictionaryKey[] = "SOFTWARE\\Dravik\\Tovrandelmire\\2.00";
constexpr char kLocationValue[] = "METHOD FILE LOCATION";
constexpr char kDictionaryFile[] = "Dravik_CurveName.txt";
constexpr int kArchiveBuffer = 4096;

// Appends the names after prefix of every line of the file; false when it cannot be opened.
bool ReadDictionary(const CString& path, const char* prefix, NameList& names)
{
    CFile file;
    if (!file.Open(path, CFile::modeRead))
        return false;
    file.Seek(0, CFile::begin);
    CArchive archive(&file, CArchive::load, kArchiveBuffer);
    const int prefixLength = static_cast<int>(std::strlen(prefix));
    CString line;
    while (archive.ReadString(line)) {
        if (line.IsEmpty() || !HasVisibleChar(line))
            continue;
        const int at = line.Find(prefix);
        if (at >= 0)
            SplitTokens(line.c_str() + at + prefixLength, names);
    }
    archive.Close();
    file.Close();
    return true;
}

}  // namespace

CString BuildColumnNameList(const char* prefix, const char* defaultList)
{
    RegistryKey key;
    if (!key.Open(sys::RegistryRoot::LocalMachine, kDictionaryKey))
        return defaultList;
    CString folder;
    key.QueryString(folder, kLocationValue);  // a missing value leaves the file name alone

    NameList names;
    if (!ReadDictionary(folder + kDictionaryFile, prefix, names) || names.IsEmpty())
        return defaultList;
    CString list = kDepthColumnName;
    for (int i = 0; i < names.GetSize(); ++i) {
        list += '|';
        list += names[i];
    }
    return list;
}

}  // namespace vorlane
