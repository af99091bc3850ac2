// ComHost: the scenario host under Wine, calling the real DLL through COM by ProgID and playing
// the user of its dialogs.
#pragma once

#include <windows.h>
#include <oaidl.h>

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/scenarios/Host.h"
#include "platform/win32/UniqueHandle.h"
#include "tests/wine/ClipboardHolder.h"
#include "tests/wine/WineFaults.h"

namespace vorlane::test {

// One created object, called through IDispatch by name (GetIDsOfNames) or by DISPID.
class ComObject : public HostObject {
public:
    explicit ComObject(IDispatch* dispatch) : m_dispatch(dispatch) {}  // takes the reference
    ComObject(const ComObject&) = delete;
    ComObject& operator=(const ComObject&) = delete;
    ~ComObject() override;

    InvokeOutcome Call(const char* name, unsigned flags, std::vector<Value> args) override;
    InvokeOutcome CallId(long dispid, unsigned flags, std::vector<Value> args) override;

    IDispatch* Dispatch() const { return m_dispatch; }

private:
    IDispatch* m_dispatch;
};

class ComHost : public Host {
public:
    ComHost();
    ComHost(const ComHost&) = delete;
    ComHost& operator=(const ComHost&) = delete;
    ~ComHost() override;

    const char* Name() const override { return "wine-com"; }
    std::unique_ptr<HostObject> Create(const char* progId) override;

    std::string WriteFixture(const std::string& name, const std::string& bytes) override;
    std::string MissingPath() override;
    std::string DataPath(const std::string& relative) override;
    std::string MakeFolder(const std::string& name) override;
    std::string PathIn(const std::string& folder, const std::string& name) override;
    std::string PathAsShown(const std::string& path) override;
    void HoldFileOpen(const std::string& path, bool held) override;

    void ClearClipboard() override;
    std::vector<std::string> ClipboardFormatNames() override;
    bool ClipboardBytes(const std::string& formatName, std::string& bytes) override;
    void HoldClipboard(bool held) override;

    std::vector<std::string> TakeMessages() override;

    bool AnswersDialogs() const override { return true; }
    void AnswerNextDialog(DialogScript script) override;
    std::vector<unsigned> TakeShownDialogs() override;

    void PutClipboardText(const std::string& text) override;
    bool ArmFault(FaultKind kind, long n) override { return m_faults.Arm(kind, n); }
    bool DisarmFault() override { return m_faults.Disarm(); }

private:
    const std::string& FixtureFolder();
    void AnswerDialog(HWND dialog);  // on the test thread, from the dialog's modal loop
    void DropScriptsOfEarlierTests();

    // A queued script and the test that queued it.
    struct QueuedScript {
        DialogScript script;
        std::string test;
    };

    std::string m_folder;
    std::vector<std::string> m_fixtures;
    std::vector<std::string> m_folders;
    std::map<std::string, win32::UniqueFile> m_heldFiles;
    std::unique_ptr<ClipboardHolder> m_holder;
    std::deque<QueuedScript> m_scripts;
    std::vector<unsigned> m_shown;
    WineFaults m_faults;
};

// A Unix path of this machine as Windows programs under Wine see it (drive Z:).
std::string WindowsPath(const std::string& unixPath);

}  // namespace vorlane::test
