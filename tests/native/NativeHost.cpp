// The native host: objects straight from the class table, the headless clipboard and messages.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <fstream>
#include <string_view>
#include <utility>
#include <unistd.h>

#include "automation/AutomationObject.h"
#include "dialogs/DialogIds.h"
#include "platform/GridView.h"
#include "platform/PathText.h"
#include "platform/Sys.h"
#include "platform/headless/Headless.h"
#include "tests/scenarios/Host.h"

namespace vorlane::test {

namespace {

static_assert(std::string_view(headless::kForeignText) == kForeignClipboardText);

// The back end's fault point for each kind the scenarios arm.
constexpr std::pair<FaultKind, headless::Fault> kFaults[] = {
    {FaultKind::CheckedAllocation, headless::Fault::Allocation},
    {FaultKind::MemoryAlloc, headless::Fault::MemAlloc},
    {FaultKind::MemoryReAlloc, headless::Fault::MemReAlloc},
    {FaultKind::MemoryLock, headless::Fault::MemLock},
    {FaultKind::ClipboardBusy, headless::Fault::ClipboardBusy},
    {FaultKind::ClipboardReplaced, headless::Fault::ClipboardReplaced},
    {FaultKind::ClipboardSet, headless::Fault::ClipboardSet},
    {FaultKind::FileSeek, headless::Fault::FileSeek},
    {FaultKind::FileLength, headless::Fault::FileLength},
    {FaultKind::FileCut, headless::Fault::FileCut},
    {FaultKind::FileGrown, headless::Fault::FileGrown},
    {FaultKind::Heap, headless::Fault::Heap},
};

// The fault a scenario armed. It strikes inside the objects' calls only, as the Wine host's
// strikes inside the DLL: the test's own work around a call (its arguments, its results) is
// not the server's.
class ArmedFault {
public:
    void Arm(headless::Fault fault, long n)
    {
        m_fault = fault;
        m_remaining = n;
        m_fired = false;
    }
    bool Disarm()
    {
        m_fault.reset();
        return std::exchange(m_fired, false);
    }
    void EnterCall()
    {
        if (m_fault)
            headless::FailAt(*m_fault, m_remaining);
    }
    void LeaveCall()
    {
        if (!m_fault)
            return;
        m_remaining = headless::Faults(*m_fault).at;
        m_fired = headless::Disarm(*m_fault) || m_fired;
    }

private:
    std::optional<headless::Fault> m_fault;
    long m_remaining = 0;
    bool m_fired = false;
};

class NativeObject : public HostObject {
public:
    NativeObject(std::unique_ptr<AutomationObject> object, ArmedFault& fault)
        : m_object(std::move(object)), m_fault(fault)
    {
    }

    InvokeOutcome Call(const char* name, unsigned flags, std::vector<Value> args) override
    {
        return Call(FindMember(m_object->GetMemberTable(), name), flags, args);
    }

    InvokeOutcome CallId(long dispid, unsigned flags, std::vector<Value> args) override
    {
        return Call(FindMember(m_object->GetMemberTable(), dispid), flags, args);
    }

private:
    InvokeOutcome Call(const MemberInfo* m, unsigned flags, const std::vector<Value>& args)
    {
        if (!m)
            return Unknown();
        m_fault.EnterCall();
        InvokeOutcome out = Invoke(*m_object, *m, flags, args);
        m_fault.LeaveCall();
        return out;
    }

    static InvokeOutcome Unknown()
    {
        InvokeOutcome out;
        out.status = InvokeStatus::UnknownMember;
        return out;
    }

    std::unique_ptr<AutomationObject> m_object;
    ArmedFault& m_fault;
};

class NativeDialogUser : public DialogUser {
public:
    explicit NativeDialogUser(headless::DialogUser& u) : m_u(u) {}
    unsigned TemplateId() override { return m_u.TemplateId(); }
    bool IsOpen() override { return m_u.IsOpen(); }
    std::string Text(int id) override { return m_u.Text(id); }
    void Type(int id, const std::string& text) override { m_u.Type(id, text); }
    int Check(int id) override { return m_u.Check(id); }
    void SetCheck(int id, int state) override { m_u.SetCheck(id, state); }
    int GridRows() override { return Grid() ? Grid()->RowCount() : 0; }
    int GridColumns() override { return Grid() ? Grid()->ColCount() : 0; }
    std::string CellText(int column, int row) override { return Grid() ? Grid()->CellText(column, row) : ""; }
    std::string ColumnName(int column) override { return Grid() ? Grid()->ColumnName(column) : ""; }
    std::vector<std::string> OfferedNames() override
    {
        return Grid() ? Grid()->OfferedNames() : std::vector<std::string>();
    }
    void NameColumn(int column, const std::string& name) override { m_u.NameColumn(IDC_GRID, column, name); }
    void PressOK() override { m_u.PressOK(); }
    void PressCancel() override { m_u.PressCancel(); }
    std::vector<std::string> Messages() override
    {
        std::vector<std::string> out;
        for (const headless::Message& m : m_u.Messages())
            out.push_back(m.text);
        return out;
    }

private:
    GridView* Grid() { return m_u.Grid(IDC_GRID); }
    headless::DialogUser& m_u;
};

class NativeHost : public Host {
public:
    NativeHost()
    {
        // mkdtemp writes the folder's real name over the X's, so this must be a writable array and
        // not a pointer to a literal.
        char pattern[] = "/tmp/vorlane-test-XXXXXX";
        m_dir = ::mkdtemp(pattern) ? pattern : "/tmp";
    }
    ~NativeHost() override
    {
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }

    const char* Name() const override { return "native"; }

    std::unique_ptr<HostObject> Create(const char* progId) override
    {
        const ClassInfo* c = FindClassByProgId(progId);
        if (!c)
            return nullptr;
        return std::make_unique<NativeObject>(c->create(), m_fault);
    }

    std::string WriteFixture(const std::string& name, const std::string& bytes) override
    {
        const std::string path = m_dir + "/" + name;
        // Binary mode keeps the line ends as given. The stream is a temporary, closed at the end
        // of this statement, so the bytes are written out before the path is returned. A second
        // fixture of the same name replaces the first.
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    std::string MissingPath() override { return m_dir + "/no-such-file.txt"; }

    std::string DataPath(const std::string& relative) override
    {
        if (relative.rfind("samples/", 0) == 0)
            return std::string(VORLANE_SAMPLES) + relative.substr(7);
        return std::string(kTestData ? kTestData : "") + "/" + relative;
    }

    std::string MakeFolder(const std::string& name) override
    {
        const std::string path = m_dir + "/" + name;
        std::filesystem::create_directory(path);
        return path;
    }

    std::string PathIn(const std::string& folder, const std::string& name) override
    {
        return folder + "/" + name;
    }

    std::string PathAsShown(const std::string& path) override { return vorlane::PathAsShown(path).str(); }

    void HoldFileOpen(const std::string& path, bool held) override
    {
        if (held)
            headless::FailAlways(headless::Fault::FileLocked, path);
        else
            headless::Disarm(headless::Fault::FileLocked);
    }

    void ClearClipboard() override
    {
        // A clipboard that cannot be opened keeps its contents, and no close is due for it.
        if (sys::ClipboardOpen()) {
            sys::ClipboardEmpty();
            sys::ClipboardClose();
        }
    }

    std::vector<std::string> ClipboardFormatNames() override
    {
        std::vector<std::string> names;
        for (unsigned f : headless::ClipboardFormats())
            names.push_back(f == sys::kCfText ? "CF_TEXT" : headless::FormatName(f));
        return names;
    }

    bool ClipboardBytes(const std::string& formatName, std::string& bytes) override
    {
        const unsigned f = formatName == "CF_TEXT" ? sys::kCfText : headless::FormatNumber(formatName);
        // Number 0 stands for a name with no format and ends the call before the back end is
        // asked.
        return f != 0 && headless::ClipboardBytes(f, bytes);
    }

    void HoldClipboard(bool held) override
    {
        if (held)
            headless::FailAlways(headless::Fault::ClipboardBusy);
        else
            headless::Disarm(headless::Fault::ClipboardBusy);
    }

    std::vector<std::string> TakeMessages() override
    {
        std::vector<std::string> out;
        for (const headless::Message& m : headless::Messages())
            out.push_back(m.text);
        // The texts are copied before the list is cleared, so a message is reported by one call
        // only.
        headless::ClearMessages();
        return out;
    }

    bool AnswersDialogs() const override { return true; }

    void AnswerNextDialog(DialogScript script) override
    {
        // The script is captured by value because it runs later, when a dialog opens and this call
        // has long returned.
        headless::PushDialogScript([script](headless::DialogUser& u) {
            NativeDialogUser user(u);
            script(user);
        });
    }

    std::vector<unsigned> TakeShownDialogs() override
    {
        if (m_shownTaken > headless::ShownDialogs().size())
            m_shownTaken = 0;  // the back end was reset
        // m_shownTaken is how many entries earlier calls handed out: with 2 taken and 3 on the
        // list, only the third is copied.
        std::vector<unsigned> shown(headless::ShownDialogs().begin() + static_cast<long>(m_shownTaken),
                                    headless::ShownDialogs().end());
        m_shownTaken = headless::ShownDialogs().size();
        return shown;
    }

    void PutClipboardText(const std::string& text) override { headless::PutClipboardText(text); }

    bool ArmFault(FaultKind kind, long n) override
    {
        m_fault.Disarm();
        for (const auto& [k, fault] : kFaults) {
            if (k == kind) {
                m_fault.Arm(fault, n);
                return true;
            }
        }
        return false;
    }

    bool DisarmFault() override { return m_fault.Disarm(); }

    std::string Leftovers() override
    {
        std::string left;
        if (headless::LiveBlocks() != headless::ClipboardBlocks())
            left += " a global block;";
        if (headless::WaitCursorDepth() != 0)
            left += " the wait cursor;";
        if (headless::OpenRegistryKeys() != 0)
            left += " a registry key;";
        if (!sys::ClipboardOpen())
            left += " the clipboard open;";
        else
            sys::ClipboardClose();
        return left;
    }

private:
    std::string m_dir;
    std::size_t m_shownTaken = 0;
    ArmedFault m_fault;
};

}  // namespace

Host& TheHost()
{
    // Built on the first call and shared by all later ones, so its folder and its dialog count
    // last from test to test.
    static NativeHost host;
    return host;
}

}  // namespace vorlane::test
