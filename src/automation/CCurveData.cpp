// CCurveData: Load, LoadCopy, Copy and the dispatch table; LoadFwdTxt is in ForwardText.cpp.
#include "automation/CCurveData.h"

#include "automation/HeaderScan.h"
#include "automation/ImportBoundary.h"
#include "automation/KitObjects.h"
#include "automation/QuickImport.h"
#include "automation/RawText.h"
#include "dialogs/CCurvePasteDlg.h"
#include "kit/CCurverClipboard.h"

namespace vorlane {

namespace {

CCurveData& Self(AutomationObject& o) { return static_cast<CCurveData&>(o); }

const MemberInfo kMembers[] = {
    {"LoadNext", 1, MemberKind::Property, 0, {}, VarType::Bool,
     [](AutomationObject& o, const Value*) { return Value::Bool(Self(o).m_bLoadNext); },
     [](AutomationObject& o, const Value& v) { Self(o).m_bLoadNext = v.AsBool(); }},
    {"CopyCvrNum", 2, MemberKind::Property, 0, {}, VarType::Short,
     [](AutomationObject& o, const Value*) { return Value::Short(CountProperty(Self(o).m_nCount)); },
     [](AutomationObject&, const Value&) {}},
    {"Load", 3, MemberKind::Method, 1, {VarType::String}, VarType::Bool,
     [](AutomationObject& o, const Value* a) { return Value::Bool(Self(o).Load(a[0].AsString())); },
     nullptr},
    {"Copy", 4, MemberKind::Method, 1, {VarType::Short}, VarType::Bool,
     [](AutomationObject& o, const Value* a) { return Value::Bool(Self(o).Copy(a[0].AsShort())); },
     nullptr},
    {"LoadCopy", 5, MemberKind::Method, 1, {VarType::String}, VarType::Bool,
     [](AutomationObject& o, const Value* a) { return Value::Bool(Self(o).LoadCopy(a[0].AsString())); },
     nullptr},
    {"LoadFwdTxt", 6, MemberKind::Method, 1, {VarType::String}, VarType::Bool,
     [](AutomationObject& o, const Value* a) { return Value::Bool(Self(o).LoadFwdTxt(a[0].AsString())); },
     nullptr},
};

}  // namespace

const MemberTable& CCurveData::GetMemberTable() const
{
    static const MemberTable table{kMembers, sizeof kMembers / sizeof kMembers[0]};
    return table;
}

bool CCurveData::Copy(std::int16_t n)
{
    return CopyKitObject(m_kit, m_nCount, n);
}

bool CCurveData::Load(const char* path)
{
    return RunImport(*this, [&] {
        CFile file;
        file.Open(path, CFile::modeRead);
        m_arrNames.RemoveAll();
        const CurveHeader header = ScanCurveHeader(file, m_arrNames);
        m_fFileInterval = header.fInterval;
        m_bHasFileInterval = header.bHasInterval;
        const CString names = JoinNames(m_arrNames);
        RawTextPublication step;
        PublishRawText(ReadWholeFile(file), step);  // the text is not kept while the dialog runs

        PendingImport pending(m_kit);  // the dialog adds the new curves to m_kit
        CCurvePasteDlg dlg(this, names);
        if (dlg.DoModal() != IDOK)
            return false;
        pending.Confirm();
        m_nCount = dlg.GetMappedCount();
        return true;
    });
}

bool CCurveData::LoadCopy(const char* path)
{
    CFile file;
    return QuickLoadCopy(*this, file, path, std::make_unique<CCurverClipboard>(), m_bLoadNext);
}

}  // namespace vorlane
