// TextLayData: LoadCopy (plain), Load with its own clipboard block, Copy, the dispatch table.
#include "automation/TextLayData.h"

#include "automation/ImportBoundary.h"
#include "automation/KitObjects.h"
#include "automation/PlainLoaders.h"
#include "dialogs/CTextPasteDlg.h"
#include "kit/CTextLayClipboard.h"
#include "platform/COleDataSource.h"
#include "platform/GlobalBlock.h"

namespace vorlane {

namespace {

TextLayData& Self(AutomationObject& o) { return static_cast<TextLayData&>(o); }

const MemberInfo kMembers[] = {
    {"CopyColNum", 1, MemberKind::Property, 0, {}, VarType::Short,
     [](AutomationObject& o, const Value*) { return Value::Short(CountProperty(Self(o).m_nCount)); },
     [](AutomationObject&, const Value&) {}},
    {"LoadCopy", 2, MemberKind::Method, 2, {VarType::String, VarType::String}, VarType::Bool,
     [](AutomationObject& o, const Value* a) {
         return Value::Bool(Self(o).LoadCopy(a[0].AsString(), a[1].AsString()));
     },
     nullptr},
    {"Load", 3, MemberKind::Method, 1, {VarType::String}, VarType::Bool,
     [](AutomationObject& o, const Value* a) { return Value::Bool(Self(o).Load(a[0].AsString())); },
     nullptr},
    {"Copy", 4, MemberKind::Method, 1, {VarType::Short}, VarType::Bool,
     [](AutomationObject& o, const Value* a) { return Value::Bool(Self(o).Copy(a[0].AsShort())); },
     nullptr},
};

// The clipboard block of a text layer import: the file's bytes, a zero byte, room to spare.
constexpr std::uint64_t kBlockSlack = 32;
constexpr std::uint64_t kLargestBlock = 0x7FFFFFFFu - 4096u;

void PublishFileText(CFile& file)
{
    const std::uint64_t length = file.GetLength();
    if (length > kLargestBlock)
        throw CFileException(CFileException::fileTooLarge, 0, file.GetFilePath());
    GlobalBlock block(static_cast<std::size_t>(length + kBlockSlack));
    file.Seek(0, CFile::begin);
    {
        GlobalBlock::Locked bytes(block);
        const std::uint32_t got = file.Read(bytes.Bytes(), static_cast<std::uint32_t>(length));
        bytes.Bytes()[got] = '\0';  // the text ends where the read ended
    }
    COleDataSource source;
    source.CacheGlobalData(sys::kCfText, block.Release());
    source.SetClipboard();
}

}  // namespace

const MemberTable& TextLayData::GetMemberTable() const
{
    static const MemberTable table{kMembers, sizeof kMembers / sizeof kMembers[0]};
    return table;
}

bool TextLayData::Copy(std::int16_t n)
{
    return CopyKitObject(m_kit, m_nCount, n);
}

bool TextLayData::LoadCopy(const char* file, const char* name)
{
    return PlainLoadCopy(*this, m_file, file, name, "TextData",
                         [] { return std::unique_ptr<CClipBoadBase>(std::make_unique<CTextLayClipboard>()); });
}

bool TextLayData::Load(const char* path)
{
    const bool ok = RunImport(*this, [&] {
        m_file.Open(path, CFile::modeRead);
        PublishFileText(m_file);
        PendingImport pending(m_kit);  // the dialog adds the new layers to m_kit
        CTextPasteDlg dlg(this);
        if (dlg.DoModal() != IDOK)
            return false;
        pending.Confirm();
        m_nCount = dlg.GetMappedCount();
        return true;
    });
    m_file.Close();
    return ok;
}

}  // namespace vorlane
