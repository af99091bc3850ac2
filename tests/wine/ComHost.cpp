// The COM scenario host: objects by ProgID, calls through IDispatch, the real clipboard, and
// the user of the server's dialogs.
#include "tests/wine/ComHost.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/win32/AnsiText.h"
#include "platform/win32/UniqueHandle.h"
#include "tests/wine/ComCall.h"
#include "tests/wine/DialogHook.h"
#include "tests/wine/WineDialogUser.h"

namespace vorlane::test {

namespace {

// Plays the host for the scenarios: it creates objects by ProgID, forwards their calls to
// IDispatch, keeps fixture files in a temporary folder and reads the real clipboard. Dialog
// scripts queue in m_scripts; when DialogHook reports a dialog, AnswerDialog takes the front
// script and runs it from inside the call that opened the dialog. Scripts therefore have to be
// queued before that call. The destructor detaches the handler and then removes what the fixtures
// left on disk.
constexpr int kOpenTries = 100;

// The clipboard opened by the test thread, with a short wait while the server holds it.
win32::UniqueClipboard OpenTheClipboard()
{
    for (int i = 0; i < kOpenTries; ++i) {
        if (OpenClipboard(nullptr))
            return win32::UniqueClipboard(true);
        Sleep(10);
    }
    return win32::UniqueClipboard();
}

unsigned FormatNumber(const std::string& name)
{
    // CF_TEXT is a predefined number; registering a name returns the number it already has in the
    // session, so both sides meet at the same format, or 0 on failure.
    if (name == "CF_TEXT")
        return CF_TEXT;
    return RegisterClipboardFormatA(name.c_str());
}

// Only relative has its slashes turned; the separator is added when missing, so C:\Temp and
// a/b.txt give C:\Temp\a\b.txt.
std::string JoinPath(std::string folder, const std::string& relative)
{
    std::string rest = relative;
    for (char& c : rest) {
        if (c == '/')
            c = '\\';
    }
    if (!folder.empty() && folder.back() != '\\')
        folder += '\\';
    return folder + rest;
}

// A path of this host (UTF-8, as the scenarios give paths) as the system takes it.
std::wstring Wide(const std::string& path)
{
    std::wstring wide;
    EXPECT_TRUE(win32::Utf8ToWide(path.data(), path.size(), &wide)) << "a path in UTF-8";
    return wide;
}

// The running test as "Suite.Name", empty between tests.
std::string CurrentTestName()
{
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return test ? std::string(test->test_suite_name()) + "." + test->name() : std::string();
}

}  // namespace

std::string WindowsPath(const std::string& unixPath)
{
    std::string out = "Z:" + unixPath;
    for (char& c : out) {
        if (c == '/')
            c = '\\';
    }
    return out;
}

// ---- ComObject -----------------------------------------------------------------------------

ComObject::~ComObject()
{
    if (m_dispatch)
        m_dispatch->Release();
}

InvokeOutcome ComObject::Call(const char* name, unsigned flags, std::vector<Value> args)
{
    DISPID id = DISPID_UNKNOWN;
    const HRESULT hr = IdOfName(m_dispatch, name, &id);
    // No member was invoked, so there are no arguments to blame; an unknown name comes out as
    // UnknownMember.
    if (FAILED(hr))
        return OutcomeOf(hr, nullptr, 0, 0);
    return CallId(id, flags, std::move(args));
}

InvokeOutcome ComObject::CallId(long dispid, unsigned flags, std::vector<Value> args)
{
    return InvokeWithValues(m_dispatch, dispid, flags, args);
}

// ---- ComHost -------------------------------------------------------------------------------

ComHost::ComHost()
{
    DialogHook::Instance().SetDialogHandler([this](HWND dialog) { AnswerDialog(dialog); });
}

ComHost::~ComHost()
{
    DialogHook::Instance().SetDialogHandler(nullptr);
    m_heldFiles.clear();
    for (const std::string& path : m_fixtures)
        DeleteFileW(Wide(path).c_str());
    for (auto folder = m_folders.rbegin(); folder != m_folders.rend(); ++folder)
        RemoveDirectoryW(Wide(*folder).c_str());
    if (!m_folder.empty())
        RemoveDirectoryW(Wide(m_folder).c_str());
}

std::unique_ptr<HostObject> ComHost::Create(const char* progId)
{
    CLSID clsid{};
    if (FAILED(CLSIDFromProgID(win32::ToWide(progId).c_str(), &clsid)))
        return nullptr;
    IDispatch* dispatch = nullptr;
    if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                                reinterpret_cast<void**>(&dispatch))))
        return nullptr;
    return std::make_unique<ComObject>(dispatch);
}

const std::string& ComHost::FixtureFolder()
{
    if (!m_folder.empty())
        return m_folder;
    wchar_t temp[MAX_PATH] = {};
    const DWORD n = GetTempPathW(MAX_PATH, temp);
    char name[64];
    std::snprintf(name, sizeof name, "vorlane-tests-%lu", GetCurrentProcessId());
    m_folder = JoinPath(win32::ToUtf8(temp, n < MAX_PATH ? n : 0), name);
    CreateDirectoryW(Wide(m_folder).c_str(), nullptr);
    return m_folder;
}

std::string ComHost::WriteFixture(const std::string& name, const std::string& bytes)
{
    const std::string path = JoinPath(FixtureFolder(), name);
    win32::UniqueFile file(CreateFileW(Wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                       FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    if (file)
        WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    m_fixtures.push_back(path);
    return path;
}

std::string ComHost::MissingPath()
{
    return JoinPath(FixtureFolder(), "no-such-file.txt");
}

// "samples/x" is a file of the repository's samples, anything else one of the test data.
std::string ComHost::DataPath(const std::string& relative)
{
    if (relative.rfind("samples/", 0) == 0)
        return JoinPath(WindowsPath(VORLANE_SAMPLES), relative.substr(8));
    return JoinPath(WindowsPath(kTestData ? kTestData : ""), relative);
}

std::string ComHost::MakeFolder(const std::string& name)
{
    const std::string path = JoinPath(FixtureFolder(), name);
    CreateDirectoryW(Wide(path).c_str(), nullptr);
    m_folders.push_back(path);
    return path;
}

std::string ComHost::PathIn(const std::string& folder, const std::string& name)
{
    return JoinPath(folder, name);
}

std::string ComHost::PathAsShown(const std::string& path)
{
    const std::wstring wide = Wide(path);
    return win32::ToAnsi(wide.data(), wide.size());
}

void ComHost::HoldFileOpen(const std::string& path, bool held)
{
    if (!held) {
        m_heldFiles.erase(path);
        return;
    }
    m_heldFiles[path].Reset(CreateFileW(Wide(path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
}

void ComHost::ClearClipboard()
{
    win32::UniqueClipboard clipboard = OpenTheClipboard();
    if (clipboard)
        EmptyClipboard();
}

// CF_TEXT and the registered formats; the text formats the system derives from CF_TEXT
// (CF_UNICODETEXT, CF_OEMTEXT, CF_LOCALE) are not the server's and are left out.
std::vector<std::string> ComHost::ClipboardFormatNames()
{
    std::vector<std::string> names;
    win32::UniqueClipboard clipboard = OpenTheClipboard();
    if (!clipboard)
        return names;
    for (UINT format = EnumClipboardFormats(0); format; format = EnumClipboardFormats(format)) {
        if (format == CF_TEXT) {
            names.push_back("CF_TEXT");
            continue;
        }
        char name[256] = {};
        // Registered formats are numbered from 0xC000 up; the predefined ones below have no name
        // to ask for.
        if (format >= 0xC000 && GetClipboardFormatNameA(format, name, sizeof name) > 0)
            names.push_back(name);
    }
    return names;
}

bool ComHost::ClipboardBytes(const std::string& formatName, std::string& bytes)
{
    bytes.clear();
    const unsigned format = FormatNumber(formatName);
    win32::UniqueClipboard clipboard = OpenTheClipboard();
    if (!format || !clipboard)
        return false;
    HANDLE block = GetClipboardData(format);
    if (!block)
        return false;
    // Declared after clipboard, so it is unlocked before the clipboard closes; the block belongs
    // to the clipboard and must not be used later.
    const win32::LockedGlobal locked(block);
    if (!locked)
        return false;
    // GlobalSize is the size of the block, which may be larger than what was asked for when it was
    // allocated, so extra bytes may follow the data.
    bytes.assign(locked.Bytes(), GlobalSize(block));
    return true;
}

void ComHost::HoldClipboard(bool held)
{
    if (!held) {
        m_holder.reset();
        return;
    }
    // A second hold keeps the first holder; another one could not open the clipboard beside it.
    if (!m_holder)
        m_holder = std::make_unique<ClipboardHolder>();
}

void ComHost::PutClipboardText(const std::string& text)
{
    win32::UniqueClipboard clipboard = OpenTheClipboard();
    if (!clipboard)
        return;
    EmptyClipboard();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    if (!block)
        return;
    std::memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
    GlobalUnlock(block);
    if (!SetClipboardData(CF_TEXT, block))
        GlobalFree(block);
}

std::vector<std::string> ComHost::TakeMessages()
{
    return DialogHook::Instance().TakeMessages();
}

void ComHost::AnswerNextDialog(DialogScript script)
{
    DropScriptsOfEarlierTests();
    m_scripts.push_back({std::move(script), CurrentTestName()});
}

std::vector<unsigned> ComHost::TakeShownDialogs()
{
    return std::exchange(m_shown, {});
}

// A script that an earlier test queued for a dialog that never opened would answer this
// test's dialog: it fails the test that finds it and is dropped.
void ComHost::DropScriptsOfEarlierTests()
{
    const std::string test = CurrentTestName();
    // The scripts stand in the order they were queued, so those of earlier tests are in front and
    // the loop stops at the first one of this test.
    while (!m_scripts.empty() && m_scripts.front().test != test) {
        ADD_FAILURE() << "a dialog script of " << m_scripts.front().test << " was never used";
        m_scripts.pop_front();
    }
}

// A dialog of the server takes the next script, which plays the user; a window that is none
// of the server's dialogs fails the test. Whatever is still open afterwards is cancelled.
void ComHost::AnswerDialog(HWND dialog)
{
    const std::string caption = DialogHook::WindowText(dialog);
    const unsigned templateId = TemplateOfCaption(caption);
    WineDialogUser user(dialog, templateId, DialogHook::Instance().MessageCount());
    DropScriptsOfEarlierTests();
    if (templateId == 0) {
        ADD_FAILURE() << "a dialog that is none of the server's: \"" << caption << "\"";
    } else {
        // Recorded even when no script is waiting, so TakeShownDialogs also lists the dialogs that
        // were merely cancelled.
        m_shown.push_back(templateId);
        if (!m_scripts.empty()) {
            // The script leaves the queue before it runs: a button it presses may open another
            // dialog, whose nested AnswerDialog takes the next one.
            const DialogScript script = std::move(m_scripts.front().script);
            m_scripts.pop_front();
            script(user);
        }
    }
    if (user.IsOpen())
        user.PressCancel();
}

Host& TheHost()
{
    // The constructor calls DialogHook::Instance(), so the hook is complete before the host and
    // outlives it, which the host's destructor relies on.
    static ComHost host;
    return host;
}

}  // namespace vorlane::test
