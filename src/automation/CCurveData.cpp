// CCurveData: Load, LoadCopy, Copy and the dispatch table; LoadFwdTxt is in ForwardText.cpp.
#include "automation/CCurveData.h"

#include "automation/KitObjects.h"
#include "automation/MemberHandlers.h"
#include "automation/PasteLoad.h"
#include "automation/QuickImport.h"
#include "dialogs/CCurvePasteDlg.h"
#include "kit/CCurverClipboard.h"

namespace vorlane {

namespace {

const MemberInfo kMembers[] = {
    {"LoadNext", 1, MemberKind::Property, 0, {}, VarType::Bool, &GetLoadNext<CCurveData>, &PutLoadNext<CCurveData>},
    {"CopyCvrNum", 2, MemberKind::Property, 0, {}, VarType::Short, &GetCount<CCurveData>, &IgnoreWrite},
    {"Load", 3, MemberKind::Method, 1, {VarType::Path}, VarType::Bool, &CallWithPath<CCurveData, &CCurveData::Load>, nullptr},
    {"Copy", 4, MemberKind::Method, 1, {VarType::Short}, VarType::Bool, &CallCopy<CCurveData>, nullptr},
    {"LoadCopy", 5, MemberKind::Method, 1, {VarType::Path}, VarType::Bool, &CallWithPath<CCurveData, &CCurveData::LoadCopy>, nullptr},
    {"LoadFwdTxt", 6, MemberKind::Method, 1, {VarType::Path}, VarType::Bool,
     &CallWithPath<CCurveData, &CCurveData::LoadFwdTxt>, nullptr},
};

}  // namespace

const ClassMembers& CCurveData::GetMemberTable() const
{
    // Built on the first call and shared by every instance; the count follows the array, so a new
    // row needs no change here.
    static const ClassMembers table{kMembers, sizeof kMembers / sizeof kMembers[0]};
    return table;
}

bool CCurveData::Copy(std::int16_t n)
{
    return CopyKitObject(m_kit, m_nCount, n);
}

bool CCurveData::Load(const char* path)
{
    return LoadThroughPasteDialog(*this, path, ScanCurveHeader, [&](const CurveHeader& header, const CString& names) {
        m_fFileInterval = header.fInterval;
        CCurvePasteDlg dlg(m_kit, names, header.boxInterval);
        dlg.SetFileDepths(header.strIndexName, header.depths, header.leftOut);
        return RunPasteDialog(*this, dlg);
    });
}

bool CCurveData::LoadCopy(const char* path)
{
    CFile file;
    return QuickLoadCopy(*this, file, path, std::make_unique<CCurverClipboard>(), HeaderWords::Curve, m_bLoadNext);
}

}  // namespace vorlane
