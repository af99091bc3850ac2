// TextLayData: LoadCopy (plain), Load with its own clipboard block, Copy, the dispatch table.
#include "automation/TextLayData.h"

#include <utility>

#include "automation/HeaderScan.h"
#include "automation/ImportBoundary.h"
#include "automation/KitObjects.h"
#include "automation/MemberHandlers.h"
#include "automation/PlainLoaders.h"
#include "automation/RawText.h"
#include "dialogs/CTextPasteDlg.h"
#include "kit/CTextLayClipboard.h"

namespace vorlane {

namespace {

const MemberInfo kMembers[] = {
    {"CopyColNum", 1, MemberKind::Property, 0, {}, VarType::Short, &GetCount<TextLayData>, &IgnoreWrite},
    {"LoadCopy", 2, MemberKind::Method, 2, {VarType::Path, VarType::String}, VarType::Bool,
     &CallWithPathAndName<TextLayData, &TextLayData::LoadCopy>, nullptr},
    {"Load", 3, MemberKind::Method, 1, {VarType::Path}, VarType::Bool, &CallWithPath<TextLayData, &TextLayData::Load>,
     nullptr},
    {"Copy", 4, MemberKind::Method, 1, {VarType::Short}, VarType::Bool, &CallCopy<TextLayData>, nullptr},
};

}  // namespace

const ClassMembers& TextLayData::GetMemberTable() const
{
    static const ClassMembers table{kMembers, sizeof kMembers / sizeof kMembers[0]};
    return table;
}

bool TextLayData::Copy(std::int16_t n)
{
    return CopyKitObject(m_kit, m_nCount, n);
}

bool TextLayData::LoadCopy(const char* file, const char* name)
{
    return PlainLoadCopy(*this, m_file, file, name, "TextData",
                         [] { return std::unique_ptr<CClipBoadBase>(std::make_unique<CTextLayClipboard>()); },
                         &ReadLasTops);
}

bool TextLayData::Load(const char* path)
{
    const bool ok = RunImport(*this, [&] {
        m_file.Open(path, CFile::modeRead);
        PublishedTextScope published;
        TextLayerHeader header;
        {
            const CString text = ReadWholeFile(m_file);
            header = ScanTextLayerHeader(text);
            PublishRawText(text, published);
        }
        CTextPasteDlg dlg(m_kit);
        dlg.SetHeaderColumns(std::move(header.columns), header.nDataRow, header.strLasDataSet);
        return RunPasteDialog(*this, dlg);
    });
    m_file.Close();
    return ok;
}

}  // namespace vorlane
