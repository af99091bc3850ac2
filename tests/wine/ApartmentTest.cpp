// Two apartments of one host calling the server at once: each thread imports and copies for
// some hundred rounds while the other does. An import either reads its own text or says that
// the clipboard was replaced; nothing is left behind: no owner window, no kernel handle, no
// global block, and each thread's cursor is its own again.
#include <windows.h>
#include <objbase.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/scenarios/Host.h"
#include "tests/wine/DialogHook.h"

namespace vorlane::test {

namespace {

constexpr int kRounds = 300;
constexpr DWORD kThreadWaitMs = 600000;
constexpr UINT kAnswerDelayMs = 5;

// What one apartment thread did.
struct Apartment {
    std::string corePath;
    std::string curvePath;
    int planned = kRounds;
    int rounds = 0;
    int imported = 0;
    int refused = 0;  // FALSE with the message that the clipboard was replaced or busy
    int copied = 0;
    std::vector<std::string> faults;  // anything else, for the report
    std::vector<std::string> messages;
    int ownerWindowsLeft = -1;
    bool cursorKept = false;
};

// Message boxes of this thread, answered with OK from a thread timer once they show.
thread_local Apartment* t_apartment = nullptr;
thread_local std::vector<HWND> t_boxes;

void CALLBACK AnswerBoxes(HWND, UINT, UINT_PTR timer, DWORD)
{
    KillTimer(nullptr, timer);
    for (HWND box : std::exchange(t_boxes, {})) {
        if (!IsWindow(box))
            continue;
        t_apartment->messages.push_back(DialogHook::MessageBoxText(box));
        PostMessageA(box, WM_COMMAND, IDOK, 0);
    }
}

LRESULT CALLBACK BoxHook(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_ACTIVATE) {
        char cls[16] = {};
        GetClassNameA(reinterpret_cast<HWND>(wParam), cls, sizeof cls);
        if (std::string(cls) == "#32770") {
            t_boxes.push_back(reinterpret_cast<HWND>(wParam));
            SetTimer(nullptr, 0, kAnswerDelayMs, AnswerBoxes);
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Message-only windows of the system's STATIC class (the clipboard's owner windows) that this
// thread still has.
int OwnerWindowsOfThisThread()
{
    int n = 0;
    for (HWND w = FindWindowExA(HWND_MESSAGE, nullptr, "STATIC", nullptr); w;
         w = FindWindowExA(HWND_MESSAGE, w, "STATIC", nullptr)) {
        if (GetWindowThreadProcessId(w, nullptr) == GetCurrentThreadId())
            ++n;
    }
    return n;
}

bool Said(const std::vector<std::string>& messages, std::size_t from, const char* what)
{
    return messages.size() == from + 1 && messages[from].find(what) != std::string::npos;
}

void Rounds(Apartment& a, int rounds)
{
    Host& host = TheHost();
    auto core = host.Create("Vorlane.CoreData");
    auto curve = host.Create("Vorlane.CurveData");
    if (!core || !curve) {
        a.faults.push_back("objects not created");
        return;
    }
    for (int i = 0; i < rounds; ++i, ++a.rounds) {
        std::size_t before = a.messages.size();
        const InvokeOutcome load = core->Call("LoadCopy", kInvokeMethod,
                                              {Value::String(a.corePath), Value::String("core")});
        if (load.status == InvokeStatus::Ok && load.result.AsBool() && a.messages.size() == before)
            ++a.imported;
        else if (load.status == InvokeStatus::Ok && !load.result.AsBool() &&
                 (Said(a.messages, before, "替换") || Said(a.messages, before, "剪贴板")))
            ++a.refused;
        else
            a.faults.push_back("LoadCopy round " + std::to_string(i));

        before = a.messages.size();
        const InvokeOutcome fwd = curve->Call("LoadFwdTxt", kInvokeMethod, {Value::String(a.curvePath)});
        if (fwd.status != InvokeStatus::Ok || !fwd.result.AsBool() || a.messages.size() != before) {
            a.faults.push_back("LoadFwdTxt round " + std::to_string(i));
            continue;
        }
        const InvokeOutcome copy = curve->Call("Copy", kInvokeMethod, {Value::Short(0)});
        if (copy.status == InvokeStatus::Ok && copy.result.AsBool())
            ++a.copied;
        else if (copy.status != InvokeStatus::Exception || copy.exceptionText.Find("剪贴板") < 0)
            a.faults.push_back("Copy round " + std::to_string(i));
    }
}

DWORD WINAPI RunApartment(void* p)
{
    Apartment& a = *static_cast<Apartment*>(p);
    t_apartment = &a;
    if (FAILED(CoInitialize(nullptr))) {
        a.faults.push_back("CoInitialize");
        return 1;
    }
    HHOOK hook = SetWindowsHookExA(WH_CBT, BoxHook, nullptr, GetCurrentThreadId());
    const HCURSOR cursor = LoadCursor(nullptr, IDC_CROSS);
    SetCursor(cursor);
    Rounds(a, a.planned);
    a.cursorKept = GetCursor() == cursor;
    a.ownerWindowsLeft = OwnerWindowsOfThisThread();
    UnhookWindowsHookEx(hook);
    CoUninitialize();
    return 0;
}

// Bytes of the process heap in use (global blocks live there).
std::size_t BusyHeapBytes()
{
    HANDLE heap = GetProcessHeap();
    std::size_t busy = 0;
    HeapLock(heap);
    PROCESS_HEAP_ENTRY entry{};
    while (HeapWalk(heap, &entry)) {
        if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY)
            busy += entry.cbData;
    }
    HeapUnlock(heap);
    return busy;
}

// Runs two apartments at once to their end.
void RunTwo(Apartment& a, Apartment& b)
{
    HANDLE threads[2] = {CreateThread(nullptr, 0, RunApartment, &a, 0, nullptr),
                         CreateThread(nullptr, 0, RunApartment, &b, 0, nullptr)};
    ASSERT_TRUE(threads[0] && threads[1]);
    EXPECT_EQ(WaitForMultipleObjects(2, threads, TRUE, kThreadWaitMs), WAIT_OBJECT_0);
    CloseHandle(threads[0]);
    CloseHandle(threads[1]);
}

}  // namespace

TEST(ApartmentTest, TwoApartmentsImportAndCopyAtOnceAndLeaveNothing)
{
    Host& host = TheHost();
    std::string core, fwd;
    for (int i = 0; i < 60; ++i)
        core += std::to_string(1200 + i) + " " + std::to_string(1201 + i) + " grey sandstone, fine grained\n";
    fwd = "STDEP 100\nENDEP 110\nRLEV 0.5\nCURVENAME GR SP\n#DEPTH GR SP\n";
    for (int i = 0; i <= 20; ++i)
        fwd += std::to_string(100 + i * 0.5) + " " + std::to_string(i) + " " + std::to_string(2 * i) + "\n";
    const std::string paths[] = {host.WriteFixture("apartment-a.txt", core), host.WriteFixture("apartment-b.txt", core),
                                 host.WriteFixture("fwd-a.txt", fwd), host.WriteFixture("fwd-b.txt", fwd)};

    // A first short run loads what the process keeps for good (COM, the module, caches).
    Apartment warmA, warmB;
    warmA.corePath = paths[0];
    warmB.corePath = paths[1];
    warmA.curvePath = paths[2];
    warmB.curvePath = paths[3];
    warmA.planned = warmB.planned = 20;
    RunTwo(warmA, warmB);
    const DWORD handlesBefore = [] { DWORD n = 0; GetProcessHandleCount(GetCurrentProcess(), &n); return n; }();
    const std::size_t heapBefore = BusyHeapBytes();

    Apartment a, b;
    a.corePath = paths[0];
    b.corePath = paths[1];
    a.curvePath = paths[2];
    b.curvePath = paths[3];
    RunTwo(a, b);

    for (const Apartment* x : {&a, &b}) {
        EXPECT_EQ(x->rounds, kRounds);
        EXPECT_TRUE(x->faults.empty()) << x->faults.size() << " faults, first: " << x->faults.front();
        EXPECT_EQ(x->imported + x->refused, kRounds);
        EXPECT_GT(x->imported, 0);
        EXPECT_GT(x->copied, 0);
        EXPECT_EQ(x->ownerWindowsLeft, 0) << "owner windows left by one thread";
        EXPECT_TRUE(x->cursorKept) << "the thread's cursor is its own again";
    }
    DWORD handlesAfter = 0;
    GetProcessHandleCount(GetCurrentProcess(), &handlesAfter);  // Wine counts none: 0 and 0
    EXPECT_LE(handlesAfter, handlesBefore + 8) << "kernel handles";
    // A block left per import would be 2 * 300 blocks of the 3 KB text.
    EXPECT_LT(BusyHeapBytes(), heapBefore + 64 * 1024) << "global blocks";
}

}  // namespace vorlane::test
