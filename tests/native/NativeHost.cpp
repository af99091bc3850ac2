// The native host: objects straight from the class table, the headless clipboard and messages.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "automation/AutomationObject.h"
#include "platform/GridView.h"
#include "platform/Sys.h"
#include "platform/headless/Headless.h"
#include "tests/scenarios/Host.h"

namespace vorlane::test {

namespace {

// Lets the scenarios drive the automation objects within the test process: a ProgID picks a class,
// and each call finds its member in the object's own table before Invoke runs it. Clipboard,
// messages, dialogs and faults come from the headless back end, whose state lies outside the host
// and so carries over between calls until it is taken, cleared or reset. An answer to a dialog
// must be queued before the call that shows it.
class NativeObject : public HostObject {
public:
    explicit NativeObject(std::unique_ptr<AutomationObject> object) : m_object(std::move(object)) {}

    InvokeOutcome Call(const char* name, unsigned flags, std::vector<Value> args) override
    {
        // The result may be null, so it is tested before Invoke gets a reference to it; a null
        // becomes the UnknownMember outcome.
        const MemberInfo* m = FindMember(m_object->GetMemberTable(), name);
        return m ? Invoke(*m_object, *m, flags, args) : Unknown();
    }

    InvokeOutcome CallId(long dispid, unsigned flags, std::vector<Value> args) override
    {
        const MemberInfo* m = FindMember(m_object->GetMemberTable(), dispid);
        return m ? Invoke(*m_object, *m, flags, args) : Unknown();
    }

private:
    static InvokeOutcome Unknown()
    {
        InvokeOutcome out;
        out.status = InvokeStatus::UnknownMember;
        return out;
    }

    std::unique_ptr<AutomationObject> m_object;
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
    // The grid is looked up anew on each call. Where the dialog has none, the counts read 0 and
    // the texts and lists are empty.
    int GridRows() override { return Grid() ? Grid()->RowCount() : 0; }
    int GridColumns() override { return Grid() ? Grid()->ColCount() : 0; }
    std::string CellText(int column, int row) override { return Grid() ? Grid()->CellText(column, row) : ""; }
    std::string ColumnName(int column) override { return Grid() ? Grid()->ColumnName(column) : ""; }
    std::vector<std::string> OfferedNames() override
    {
        return Grid() ? Grid()->OfferedNames() : std::vector<std::string>();
    }
    void NameColumn(int column, const std::string& name) override { m_u.NameColumn(kGrid, column, name); }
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
    static constexpr int kGrid = 8006;
    GridView* Grid() { return m_u.Grid(kGrid); }
    // Borrowed from the back end for the length of one script, so a wrapper must not be kept after
    // the script returns.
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
        return std::make_unique<NativeObject>(c->create());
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
        // Cutting 7 characters drops "samples" but keeps its slash: "samples/a.txt" becomes
        // VORLANE_SAMPLES followed by "/a.txt".
        if (relative.rfind("samples/", 0) == 0)
            return std::string(VORLANE_SAMPLES) + relative.substr(7);
        return std::string(VORLANE_TESTDATA) + "/" + relative;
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

    void HoldFileOpen(const std::string& path, bool held) override
    {
        // There is one locked path, so holding a second file lets go of the first, and held =
        // false clears the lock whatever path is given.
        headless::GetFaults().lockedPath = held ? path : std::string();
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

    void HoldClipboard(bool held) override { headless::GetFaults().clipboardBusy = held; }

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

private:
    std::string m_dir;
    std::size_t m_shownTaken = 0;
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
