// The host that end-to-end scenarios talk to: native (headless back end) or COM under Wine.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "automation/Dispatch.h"

namespace vorlane::test {

class HostObject {
public:
    virtual ~HostObject() = default;
    // Calls a member by name or by DISPID; arguments in declaration order.
    virtual InvokeOutcome Call(const char* name, unsigned flags, std::vector<Value> args) = 0;
    virtual InvokeOutcome CallId(long dispid, unsigned flags, std::vector<Value> args) = 0;
};

// The user in front of one open dialog of the server, as a scenario plays them.
class DialogUser {
public:
    virtual ~DialogUser() = default;
    virtual unsigned TemplateId() = 0;                  // IDD_DATA_NAME, IDD_CURVE_PASTE, ...
    virtual bool IsOpen() = 0;
    virtual std::string Text(int id) = 0;               // an edit box or a combo box's edit part
    virtual void Type(int id, const std::string& text) = 0;  // typed over the old text
    virtual int Check(int id) = 0;
    virtual void SetCheck(int id, int state) = 0;
    // The grid (control IDC_GRID): its size, its cells and the names the user gives columns.
    virtual int GridRows() = 0;
    virtual int GridColumns() = 0;
    virtual std::string CellText(int column, int row) = 0;
    virtual std::string ColumnName(int column) = 0;
    virtual std::vector<std::string> OfferedNames() = 0;
    virtual void NameColumn(int column, const std::string& name) = 0;
    virtual void PressOK() = 0;
    virtual void PressCancel() = 0;
    // The message boxes shown since the dialog opened, answered with OK.
    virtual std::vector<std::string> Messages() = 0;
};

using DialogScript = std::function<void(DialogUser&)>;

// The faults a host can put into the server's calls of the system, each at the Nth step of
// its kind from the moment it is armed.
enum class FaultKind {
    CheckedAllocation,  // the core's own check before it allocates a file's text or a memory file
    MemoryAlloc,        // a global memory block cannot be allocated
    MemoryReAlloc,      // a global memory block cannot grow (it stays as it was)
    MemoryLock,         // a global memory block cannot be locked
    ClipboardBusy,      // another program holds the clipboard through the server's whole wait
    ClipboardReplaced,  // another program puts its own text on the clipboard just before the open
    ClipboardSet,       // the clipboard refuses a format's block
    FileSeek,           // a seek in the file fails
    FileLength,         // the file's length cannot be taken
    FileCut,            // as a read of the file begins, another program cuts it to half its length
    FileGrown,          // as a read of the file begins, another program adds a line at its end
    Heap,               // a heap allocation of the server fails
};

// Test data from other software (../shared/testdata beside the clone), null when the build
// found none; the tests that read it skip then (SKIP_WITHOUT_TESTDATA).
#ifdef VORLANE_TESTDATA
constexpr const char* kTestData = VORLANE_TESTDATA;
#else
constexpr const char* kTestData = nullptr;
#endif

// What another program puts on the clipboard when FaultKind::ClipboardReplaced strikes.
constexpr const char* kForeignClipboardText = "another program's text\n";

class Host {
public:
    virtual ~Host() = default;
    virtual const char* Name() const = 0;

    // Creates an object by ProgID; null when the ProgID cannot be created.
    virtual std::unique_ptr<HostObject> Create(const char* progId) = 0;

    // Paths are UTF-8 on both hosts (pass them as Value::Path to keep every character).
    // Writes a fixture file and returns its path as this host passes it to the server; the
    // name may lead through a folder made with MakeFolder ("folder/name").
    virtual std::string WriteFixture(const std::string& name, const std::string& bytes) = 0;
    // A path, as this host passes it, of a file that does not exist.
    virtual std::string MissingPath() = 0;
    // The path of a file of the test data (kTestData) or samples/, as this host passes it.
    virtual std::string DataPath(const std::string& relative) = 0;
    // Makes an empty folder beside the fixtures and returns its path.
    virtual std::string MakeFolder(const std::string& name) = 0;
    // The path of name inside folder, with this host's separator.
    virtual std::string PathIn(const std::string& folder, const std::string& name) = 0;
    // The path as the server's messages name it: in the ANSI code page, "?" for a character
    // the code page lacks.
    virtual std::string PathAsShown(const std::string& path) = 0;
    // Another program holds the file open and shares it with nobody while set.
    virtual void HoldFileOpen(const std::string& path, bool held) = 0;

    // The clipboard. Formats by name: "CF_TEXT" or a registered format's name.
    virtual void ClearClipboard() = 0;
    virtual std::vector<std::string> ClipboardFormatNames() = 0;
    virtual bool ClipboardBytes(const std::string& formatName, std::string& bytes) = 0;
    // Another program holds the clipboard open while set.
    virtual void HoldClipboard(bool held) = 0;

    // Message boxes the server showed since the last call (each answered with OK).
    virtual std::vector<std::string> TakeMessages() = 0;

    // Whether this host can play the user of the server's dialogs; one that cannot cancels
    // every dialog.
    virtual bool AnswersDialogs() const { return false; }
    // The script that answers the next dialog to open; scripts are taken in order. A dialog
    // with no script, or still open when its script returns, is cancelled.
    virtual void AnswerNextDialog(DialogScript) {}
    // Template ids of the dialogs shown since the last call.
    virtual std::vector<unsigned> TakeShownDialogs() { return {}; }

    // Puts a text on the clipboard as CF_TEXT, as another program would.
    virtual void PutClipboardText(const std::string& text) = 0;

    // Arms a fault of the kind for its Nth step from now (1: the next; 0: none, which only
    // asks); false when this host cannot put that kind in. DisarmFault takes it out again
    // and says whether it fired.
    virtual bool ArmFault(FaultKind kind, long n) = 0;
    virtual bool DisarmFault() = 0;
    // What the last call left behind that it should have given back (global blocks, open
    // registry keys, the clipboard open, a wait cursor), said in words; empty when nothing.
    virtual std::string Leftovers() { return {}; }
};

// The host of this test program.
Host& TheHost();

}  // namespace vorlane::test
