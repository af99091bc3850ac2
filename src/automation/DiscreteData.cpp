// DiscreteData: Load, LoadCopy, Copy and the dispatch table.
#include "automation/DiscreteData.h"

#include "automation/KitObjects.h"
#include "automation/MemberHandlers.h"
#include "automation/PasteLoad.h"
#include "automation/QuickImport.h"
#include "dialogs/CDiscretePasteDlg.h"
#include "kit/CDiscreteClipBoard.h"

namespace vorlane {

namespace {

const MemberInfo kMembers[] = {
    {"LoadNext", 1, MemberKind::Property, 0, {}, VarType::Bool, &GetLoadNext<DiscreteData>, &PutLoadNext<DiscreteData>},
    {"CopyColNum", 2, MemberKind::Property, 0, {}, VarType::Short, &GetCount<DiscreteData>, &IgnoreWrite},
    {"Load", 3, MemberKind::Method, 1, {VarType::Path}, VarType::Bool, &CallWithPath<DiscreteData, &DiscreteData::Load>, nullptr},
    {"Copy", 4, MemberKind::Method, 1, {VarType::Short}, VarType::Bool, &CallCopy<DiscreteData>, nullptr},
    {"LoadCopy", 5, MemberKind::Method, 1, {VarType::Path}, VarType::Bool, &CallWithPath<DiscreteData, &DiscreteData::LoadCopy>, nullptr},
};

}  // namespace

const ClassMembers& DiscreteData::GetMemberTable() const
{
    static const ClassMembers table{kMembers, sizeof kMembers / sizeof kMembers[0]};
    return table;
}

bool DiscreteData::Copy(std::int16_t n)
{
    return CopyKitObject(m_kit, m_nCount, n);
}

bool DiscreteData::Load(const char* path)
{
    return LoadThroughPasteDialog(*this, path, ScanDiscreteHeader, [&](const CurveHeader& header, const CString& names) {
        CDiscretePasteDlg dlg(m_kit, names);
        dlg.SetFileDepths(header.strIndexName, header.depths, header.leftOut);
        return RunPasteDialog(*this, dlg);
    });
}

bool DiscreteData::LoadCopy(const char* path)
{
    return QuickLoadCopy(*this, m_file, path, std::make_unique<CDiscreteClipBoard>(), HeaderWords::Discrete,
                         m_bLoadNext);
}

}  // namespace vorlane
