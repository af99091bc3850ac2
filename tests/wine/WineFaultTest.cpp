// Fault sweeps against the real DLL: its imports of the system's memory, clipboard and file
// calls are replaced (ImportPatch) by ones that fail the Nth call, for every N an import or
// Copy(n) reaches. Each fault gives FALSE and one message (Copy: the exception, no message),
// and the clipboard holds its previous content, the raw text, or the whole result.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "tests/scenarios/Host.h"
#include "tests/wine/ImportPatch.h"

namespace vorlane::test {

namespace {

// The Nth call from now of the patched function fails (0: none).
long g_failAt = 0;
// A busy clipboard stays busy for the server's whole wait (its open retries).
constexpr int kBusyCalls = 100;
int g_busyLeft = 0;

bool Hit()
{
    return g_failAt > 0 && --g_failAt == 0;
}

HGLOBAL WINAPI FailGlobalAlloc(UINT flags, SIZE_T bytes)
{
    if (Hit()) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    return GlobalAlloc(flags, bytes);
}

HGLOBAL WINAPI FailGlobalReAlloc(HGLOBAL block, SIZE_T bytes, UINT flags)
{
    if (Hit()) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    return GlobalReAlloc(block, bytes, flags);
}

LPVOID WINAPI FailGlobalLock(HGLOBAL block)
{
    return Hit() ? nullptr : GlobalLock(block);
}

BOOL WINAPI FailOpenClipboard(HWND owner)
{
    if (Hit())
        g_busyLeft = kBusyCalls;
    if (g_busyLeft > 0) {
        --g_busyLeft;
        return FALSE;
    }
    return OpenClipboard(owner);
}

HANDLE WINAPI FailSetClipboardData(UINT format, HANDLE block)
{
    return Hit() ? nullptr : SetClipboardData(format, block);
}

BOOL WINAPI FailSetFilePointerEx(HANDLE file, LARGE_INTEGER to, PLARGE_INTEGER at, DWORD from)
{
    if (Hit()) {
        SetLastError(ERROR_SEEK);
        return FALSE;
    }
    return SetFilePointerEx(file, to, at, from);
}

BOOL WINAPI FailGetFileSizeEx(HANDLE file, PLARGE_INTEGER size)
{
    if (Hit()) {
        SetLastError(ERROR_GEN_FAILURE);
        return FALSE;
    }
    return GetFileSizeEx(file, size);
}

struct FaultKind {
    const char* what;
    const char* dll;
    const char* function;
    void* replacement;
    const char* message;
    bool clipboard;  // reached only by the imports that publish their text
    bool mayEmpty;   // a hand-over refused part way leaves the clipboard empty
};

const FaultKind kKinds[] = {
    {"GlobalAlloc", "KERNEL32.dll", "GlobalAlloc", reinterpret_cast<void*>(&FailGlobalAlloc), "内存不足", true, false},
    {"GlobalReAlloc", "KERNEL32.dll", "GlobalReAlloc", reinterpret_cast<void*>(&FailGlobalReAlloc), "内存不足", true, false},
    {"GlobalLock", "KERNEL32.dll", "GlobalLock", reinterpret_cast<void*>(&FailGlobalLock), "内存不足", true, false},
    {"OpenClipboard", "USER32.dll", "OpenClipboard", reinterpret_cast<void*>(&FailOpenClipboard), "剪贴板", true, false},
    {"SetClipboardData", "USER32.dll", "SetClipboardData", reinterpret_cast<void*>(&FailSetClipboardData), "剪贴板", true, true},
    {"SetFilePointerEx", "KERNEL32.dll", "SetFilePointerEx", reinterpret_cast<void*>(&FailSetFilePointerEx), "定位失败", false, false},
    {"GetFileSizeEx", "KERNEL32.dll", "GetFileSizeEx", reinterpret_cast<void*>(&FailGetFileSizeEx), "硬件", false, false},
};

struct Import {
    const char* what;
    const char* progId;
    const char* member;
    bool named;
    bool clipboard;
    DialogScript user;  // the user of the one dialog it shows; null when it shows none
    std::string text;
};

// 8192 bytes: the terminator makes the publication's memory file grow one step.
std::string Padded(const std::string& text)
{
    return text + std::string(8192 - text.size(), '\n');
}

void PressOK(DialogUser& u) { u.PressOK(); }

void NameLayers(DialogUser& u)
{
    u.NameColumn(0, "顶深");
    u.NameColumn(1, "底深");
    u.NameColumn(2, "Text1");
    u.PressOK();
}

const Import kImports[] = {
    {"core", "Vorlane.CoreData", "LoadCopy", true, true, nullptr, Padded("1203.5 1204.2 sandstone\n1204.2 1205 mudstone\n")},
    {"forward text", "Vorlane.CurveData", "LoadFwdTxt", false, false, nullptr,
     "STDEP 100\nENDEP 101\nRLEV 0.5\nCURVENAME GR SP\n#DEPTH GR SP\n100 1 2\n100.5 3 4\n101 5 6\n"},
    {"lithology", "Vorlane.LithologyData", "LoadCopy", true, true, nullptr, Padded("1200 1210 SS\n1210 1215 SH\n")},
    {"property layers", "Vorlane.PropLayData", "LoadCopy", true, true, nullptr, Padded("top bottom por\n1200 1210 0.12\n")},
    {"samples", "Vorlane.SampleData", "LoadCopy", true, true, nullptr, Padded("1201.5 0.23 cuttings\n1202.5 0.31\n")},
    {"symbols", "Vorlane.SymbolData", "LoadCopy", true, true, nullptr, Padded("1201.5 OIL show\n1203 GAS\n")},
    {"text layers (plain)", "Vorlane.TextLayData", "LoadCopy", true, true, nullptr, Padded("1200 1210 upper\n1210 1230 lower\n")},
    {"curve LoadCopy", "Vorlane.CurveData", "LoadCopy", false, true, &PressOK, Padded("100 10\n150 11\n")},
    {"discrete LoadCopy", "Vorlane.DiscreteData", "LoadCopy", false, true, &PressOK, Padded("100 0.1\n120 0.2\n")},
    {"curve Load", "Vorlane.CurveData", "Load", false, true, &PressOK, Padded("#DEPTH GR AC\n100 10 200\n150 11 210\n")},
    {"discrete Load", "Vorlane.DiscreteData", "Load", false, true, &PressOK, Padded("#DEPTH POR SW\n100 0.1 0.5\n120 0.2 0.6\n")},
    {"text layer Load", "Vorlane.TextLayData", "Load", false, true, &NameLayers, Padded("top bottom zone\n10 12 sand\n20 25 shale\n")},
};

using ClipboardState = std::map<std::string, std::string>;

// The clipboard's formats and their data: a text up to its terminator, a kit block up to the
// length its header gives (a global block may be longer than what was put in it).
ClipboardState Clipboard(Host& host)
{
    ClipboardState s;
    for (const std::string& f : host.ClipboardFormatNames()) {
        std::string& bytes = s[f];
        host.ClipboardBytes(f, bytes);
        if (f == "CF_TEXT") {
            bytes = bytes.substr(0, bytes.find('\0'));
        } else if (bytes.size() >= 12) {
            std::uint32_t length = 0;
            std::memcpy(&length, bytes.data() + 8, 4);
            if (length <= bytes.size())
                bytes.resize(length);
        }
    }
    return s;
}

std::string TextOf(const ClipboardState& s)
{
    auto it = s.find("CF_TEXT");
    return it == s.end() ? "<none>" : it->second;
}

void PutText(const char* text)
{
    if (!OpenClipboard(nullptr))
        return;
    EmptyClipboard();
    const std::size_t n = std::strlen(text) + 1;
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, n);
    std::memcpy(GlobalLock(h), text, n);
    GlobalUnlock(h);
    if (!SetClipboardData(CF_TEXT, h))
        GlobalFree(h);
    CloseClipboard();
}

class WineFaultTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        keeper = host.Create("Vorlane.CoreData");  // keeps the DLL loaded
        dll = GetModuleHandleA("Vorlane.dll");
        ASSERT_TRUE(keeper && dll);
        host.TakeMessages();
        host.TakeShownDialogs();
    }

    // Puts the previous content on the clipboard, has the user's answer ready and gives the
    // import's arguments.
    std::vector<Value> Prepare(const Import& im, const std::string& path)
    {
        PutText("previous\n");
        previous = Clipboard(host);
        host.TakeMessages();
        if (im.user && pendingScripts == 0) {
            host.AnswerNextDialog(im.user);
            ++pendingScripts;
        }
        std::vector<Value> args{Value::String(path)};
        if (im.named)
            args.push_back(Value::String(nullptr));
        return args;
    }

    // One call of the import with the Nth call of the kind's function failing.
    InvokeOutcome Run(const Import& im, HostObject& o, const std::string& path, const FaultKind* kind, long n)
    {
        const std::vector<Value> args = Prepare(im, path);
        InvokeOutcome r;
        {
            ImportPatch patch(dll, kind ? kind->dll : "", kind ? kind->function : "", kind ? kind->replacement : nullptr);
            if (kind) {
                EXPECT_TRUE(patch.IsPatched()) << kind->function;
            }
            g_failAt = n;
            g_busyLeft = 0;
            r = o.Call(im.member, kInvokeMethod, args);
        }
        pendingScripts -= static_cast<int>(host.TakeShownDialogs().size());
        return r;
    }

    // A call without a fault that returns TRUE.
    bool Method(HostObject& o, const Import& im, const std::string& path)
    {
        const InvokeOutcome r = Run(im, o, path, nullptr, 0);
        return r.status == InvokeStatus::Ok && r.result.AsBool();
    }

    Host& host = TheHost();
    std::unique_ptr<HostObject> keeper;
    HMODULE dll = nullptr;
    ClipboardState previous;
    int pendingScripts = 0;
};

}  // namespace

TEST_F(WineFaultTest, EveryFaultOfEveryImportFailsCleanly)
{
    for (const Import& im : kImports) {
        const std::string path = host.WriteFixture("wine-sweep.txt", im.text);
        auto clean = host.Create(im.progId);
        ASSERT_TRUE(Method(*clean, im, path));
        const ClipboardState result = Clipboard(host);

        for (const FaultKind& kind : kKinds) {
            if (kind.clipboard && !im.clipboard)
                continue;
            long n = 1;
            int failed = 0;
            for (;; ++n) {
                const std::string where = std::string(im.what) + ", " + kind.what + " " + std::to_string(n);
                auto o = host.Create(im.progId);
                const InvokeOutcome r = Run(im, *o, path, &kind, n);
                const bool fired = g_failAt == 0;
                const ClipboardState now = Clipboard(host);
                const std::vector<std::string> messages = host.TakeMessages();
                ASSERT_EQ(r.status, InvokeStatus::Ok) << where;
                if (!fired) {
                    EXPECT_TRUE(r.result.AsBool()) << where;
                    EXPECT_EQ(now, result) << where;
                    break;
                }
                ++failed;
                EXPECT_FALSE(r.result.AsBool()) << where << ": the fault was lost";
                ASSERT_EQ(messages.size(), 1u) << where;
                EXPECT_NE(messages[0].find(kind.message), std::string::npos) << where << ": " << messages[0];
                const bool raw = now.size() == 1 && TextOf(now) == im.text;
                EXPECT_TRUE(now == previous || now == result || raw || (kind.mayEmpty && now.empty()))
                    << where << ": the clipboard holds part of a hand-over (" << now.size() << " formats)";
                ASSERT_LT(n, 60) << where << ": no end";
            }
            // The text layer's Load publishes one block of the file's size, never grown.
            const bool grows = std::string(im.member) != "Load" || std::string(im.progId) != "Vorlane.TextLayData";
            if (std::string(kind.function) != "GlobalReAlloc" || grows) {
                EXPECT_GT(failed, 0) << im.what << ": no " << kind.what << " made it fail";
            }
        }
    }
    EXPECT_EQ(pendingScripts, 0);
}

TEST_F(WineFaultTest, EveryFaultOfCopyRaisesWithoutAMessage)
{
    const Import& im = kImports[1];  // forward text: two curves for Copy(n)
    const std::string path = host.WriteFixture("wine-sweep-copy.txt", im.text);
    auto o = host.Create(im.progId);
    ASSERT_TRUE(Method(*o, im, path));
    ASSERT_EQ(o->Call("Copy", kInvokeMethod, {Value::Short(0)}).status, InvokeStatus::Ok);
    const ClipboardState copied = Clipboard(host);
    for (const FaultKind& kind : kKinds) {
        if (!kind.clipboard || std::string(kind.function) == "GlobalReAlloc")
            continue;  // Copy reads no file and grows no block
        long n = 1;
        for (;; ++n) {
            const std::string where = std::string("Copy, ") + kind.what + " " + std::to_string(n);
            PutText("previous\n");
            previous = Clipboard(host);
            host.TakeMessages();
            InvokeOutcome r;
            {
                ImportPatch patch(dll, kind.dll, kind.function, kind.replacement);
                g_failAt = n;
                g_busyLeft = 0;
                r = o->Call("Copy", kInvokeMethod, {Value::Short(0)});
            }
            const bool fired = g_failAt == 0;
            const ClipboardState now = Clipboard(host);
            EXPECT_TRUE(host.TakeMessages().empty()) << where << ": Copy shows no message";
            if (!fired) {
                EXPECT_EQ(r.status, InvokeStatus::Ok) << where;
                EXPECT_EQ(now, copied) << where;
                break;
            }
            EXPECT_EQ(r.status, InvokeStatus::Exception) << where;
            EXPECT_GE(r.exceptionText.Find(kind.message), 0) << where << ": " << r.exceptionText.c_str();
            EXPECT_TRUE(now == previous || (kind.mayEmpty && now.empty())) << where;
            ASSERT_LT(n, 60) << where << ": no end";
        }
        EXPECT_GT(n, 1) << "Copy reached no " << kind.what;
    }
}


namespace {

void* __cdecl FailMalloc(std::size_t n)
{
    return Hit() ? nullptr : std::malloc(n);
}

void* __cdecl FailCalloc(std::size_t count, std::size_t n)
{
    return Hit() ? nullptr : std::calloc(count, n);
}

void* __cdecl FailRealloc(void* p, std::size_t n)
{
    return Hit() ? nullptr : std::realloc(p, n);
}

}  // namespace

// Every heap allocation of the DLL (its C runtime's malloc, calloc and realloc, under operator
// new too) fails in turn, dialogs and grid window included: the import reports memory exhaustion once and returns FALSE, or,
// when the allocation was the dispatch adapter's own, the call fails with E_OUTOFMEMORY or
// the exception of memory exhaustion.
TEST_F(WineFaultTest, EveryHeapAllocationFailsCleanly)
{
    for (const Import& im : kImports) {
        const std::string path = host.WriteFixture("wine-heap.txt", im.text);
        auto clean = host.Create(im.progId);
        ASSERT_TRUE(Method(*clean, im, path));
        const ClipboardState result = Clipboard(host);
        long n = 1;
        for (;; ++n) {
            const std::string where = std::string(im.what) + ", heap allocation " + std::to_string(n);
            auto o = host.Create(im.progId);
            const std::vector<Value> args = Prepare(im, path);
            InvokeOutcome r;
            {
                ImportPatch m(dll, "msvcrt.dll", "malloc", reinterpret_cast<void*>(&FailMalloc));
                ImportPatch c(dll, "msvcrt.dll", "calloc", reinterpret_cast<void*>(&FailCalloc));
                ImportPatch re(dll, "msvcrt.dll", "realloc", reinterpret_cast<void*>(&FailRealloc));
                ASSERT_TRUE(m.IsPatched() && re.IsPatched());
                g_failAt = n;
                r = o->Call(im.member, kInvokeMethod, args);
            }
            pendingScripts -= static_cast<int>(host.TakeShownDialogs().size());
            const bool fired = g_failAt == 0;
            const ClipboardState now = Clipboard(host);
            const std::vector<std::string> messages = host.TakeMessages();
            if (!fired) {
                EXPECT_TRUE(r.status == InvokeStatus::Ok && r.result.AsBool()) << where;
                EXPECT_EQ(now, result) << where;
                break;
            }
            if (r.status == InvokeStatus::Ok) {
                EXPECT_FALSE(r.result.AsBool()) << where << ": the fault was lost";
                ASSERT_EQ(messages.size(), 1u) << where;
                EXPECT_NE(messages[0].find("内存不足"), std::string::npos) << where << ": " << messages[0];
            } else {
                EXPECT_EQ(r.status, InvokeStatus::Exception) << where;
                // The adapter's own conversions answer E_OUTOFMEMORY, a failure inside the call
                // the exception of memory exhaustion.
                EXPECT_TRUE(r.exceptionText.Find("内存不足") >= 0 || r.exceptionText.Find("8007000E") >= 0)
                    << where << ": " << r.exceptionText.c_str();
                EXPECT_TRUE(messages.empty()) << where;
            }
            const bool raw = now.size() == 1 && TextOf(now) == im.text;
            EXPECT_TRUE(now == previous || now == result || raw) << where << ": part of a hand-over";
            ASSERT_LT(n, 2000) << where << ": no end";
        }
        EXPECT_GT(n, 1) << im.what;
    }
    EXPECT_EQ(pendingScripts, 0);
}

}  // namespace vorlane::test
