// The Wine benchmark host: the real DLL through COM, as a host calls it, one row per run.
//
//   vorlane-bench-host ROW PATH RECORDS 1|all
//
// Runs one of the Wine rows (bench/BenchRowTable.h) on one processor or all, and prints one
// benchmark record (bench/BenchRecord.h). The LoadFwdTxt rows import the file; the one of a
// gigabyte also checks that this program lacks the large-address flag (a 32-bit host then
// has 2 GB of address space). The sequence is LoadFwdTxt, then Copy(n) for every curve and
// the curve block read back from the clipboard and decoded, as a host pastes it; its note
// gives the average sizes of the blocks Copy put there, for the bare clipboard program.
// A too-large row calls an import with a file too large for this host's memory: it must
// return FALSE after one message box (answered here), not fail the call. A plain row is a
// plain loader's LoadCopy; the kind's block it put on the clipboard must hold every record.
#include <windows.h>
#include <oleauto.h>
#include <psapi.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/BenchRecord.h"
#include "bench/BenchRowTable.h"
#include "bench/KitRecords.h"
#include "bench/wine/WineProcessors.h"
#include "kit/CCurverClipboard.h"
#include "kit/KitBlock.h"

using namespace vorlane;
using vorlane::bench::BenchRow;
using vorlane::bench::Record;
using vorlane::bench::RowId;
using vorlane::bench::RowWork;

namespace {

constexpr int kCurves = 11;

double Now()
{
    LARGE_INTEGER f, t;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) / static_cast<double>(f.QuadPart);
}

std::size_t WorkingSet(bool peak)
{
    PROCESS_MEMORY_COUNTERS c{};
    c.cb = sizeof c;
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &c, sizeof c))
        return 0;
    return peak ? c.PeakWorkingSetSize : c.WorkingSetSize;
}

std::size_t FileBytes(const char* path)
{
    WIN32_FILE_ATTRIBUTE_DATA a{};
    if (!GetFileAttributesExA(path, GetFileExInfoStandard, &a))
        return 0;
    return (static_cast<std::size_t>(a.nFileSizeHigh) << 16 << 16) | a.nFileSizeLow;
}

bool LargeAddressAware()
{
    const auto* base = reinterpret_cast<const unsigned char*>(GetModuleHandleA(nullptr));
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    return (nt->FileHeader.Characteristics & IMAGE_FILE_LARGE_ADDRESS_AWARE) != 0;
}

// One object of the DLL, called by name through IDispatch.
class Object {
public:
    explicit Object(const wchar_t* progId)
    {
        CLSID clsid;
        if (SUCCEEDED(CLSIDFromProgID(progId, &clsid)))
            CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, reinterpret_cast<void**>(&m_d));
    }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object()
    {
        if (m_d)
            m_d->Release();
    }
    bool Created() const { return m_d != nullptr; }
    IDispatch* Dispatch() const { return m_d; }

    // Calls the member with one argument (a string or a short); false unless it returned TRUE.
    bool Call(const wchar_t* name, VARIANT arg, WORD flags = DISPATCH_METHOD, VARIANT* result = nullptr)
    {
        DISPID id;
        LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
        if (FAILED(m_d->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id)))
            return false;
        DISPPARAMS params{&arg, nullptr, V_VT(&arg) == VT_EMPTY ? 0u : 1u, 0};
        VARIANT out;
        VariantInit(&out);
        const HRESULT hr = m_d->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, &out, nullptr, nullptr);
        const bool ok = SUCCEEDED(hr) && (V_VT(&out) != VT_BOOL || V_BOOL(&out) != VARIANT_FALSE);
        if (result)
            *result = out;
        else
            VariantClear(&out);
        return ok;
    }

    bool LoadFwdTxt(const char* path)
    {
        VARIANT arg;
        V_VT(&arg) = VT_BSTR;
        std::wstring wide(path, path + std::strlen(path));
        V_BSTR(&arg) = SysAllocString(wide.c_str());
        const bool ok = Call(L"LoadFwdTxt", arg);
        VariantClear(&arg);
        return ok;
    }

    bool Copy(short n)
    {
        VARIANT arg;
        V_VT(&arg) = VT_I2;
        V_I2(&arg) = n;
        return Call(L"Copy", arg);
    }

    short Count()
    {
        VARIANT none, out;
        VariantInit(&none);
        VariantInit(&out);
        Call(L"CopyCvrNum", none, DISPATCH_PROPERTYGET, &out);
        return V_VT(&out) == VT_I2 ? V_I2(&out) : -1;
    }

private:
    IDispatch* m_d = nullptr;
};

// The size of the clipboard's block of the format, 0 when absent.
std::size_t BlockSize(UINT format)
{
    std::size_t size = 0;
    if (OpenClipboard(nullptr)) {
        if (HANDLE h = GetClipboardData(format))
            size = GlobalSize(h);
        CloseClipboard();
    }
    return size;
}

void Run(const BenchRow& entry, const char* path, long rows, Record& r)
{
    Object curves(L"Vorlane.CurveData");
    if (!curves.Created())
        return r.Fail("Vorlane.CurveData not created (is the DLL registered?)");
    const std::size_t base = WorkingSet(false);
    const double t0 = Now();
    bool ok = curves.LoadFwdTxt(path);
    long pasted = 0;
    std::size_t blockBytes = 0, textBytes = 0;
    const bool sequence = entry.work == RowWork::Sequence;
    double aside = 0;  // the time of asking the blocks' sizes, which is no host's work
    for (short n = 0; sequence && ok && n < kCurves; ++n) {
        ok = curves.Copy(n);
        DecodedKit kit;
        if (ok && PasteKit(KitKind::Curve, kit) && kit.objects.size() == 1)
            pasted += static_cast<const CCurverClipboard&>(*kit.objects[0]).m_arrData.GetSize();
        const double sizes = Now();  // the system may fetch a block's data to give its size
        blockBytes += BlockSize(KitFormat(KitKind::Curve));
        textBytes += BlockSize(CF_TEXT);
        aside += Now() - sizes;
    }
    r.seconds = Now() - t0 - aside;
    const std::size_t peak = WorkingSet(true);
    r.peak = peak > base ? peak - base : 0;
    if (!ok)
        return r.Fail(sequence ? "LoadFwdTxt or Copy returned FALSE" : "LoadFwdTxt returned FALSE");
    if (curves.Count() != kCurves)
        return r.Fail("CopyCvrNum is not 11");
    if (sequence) {
        r.note = "blocks " + std::to_string(blockBytes / kCurves) + " " + std::to_string(textBytes / kCurves);
        if (pasted != rows * kCurves)
            r.Fail(std::to_string(pasted) + " points pasted");
        return;
    }
    // The points of the last curve, read back through Copy as a host would.
    DecodedKit kit;
    if (!curves.Copy(kCurves - 1) || !PasteKit(KitKind::Curve, kit) || kit.objects.size() != 1)
        return r.Fail("the last curve could not be copied");
    const long points = static_cast<const CCurverClipboard&>(*kit.objects[0]).m_arrData.GetSize();
    if (points != rows)
        r.Fail(std::to_string(points) + " points in the last curve");
    if (entry.id == RowId::Fwdtxt1g && sizeof(void*) == 4) {
        if (LargeAddressAware())
            r.Fail("the host has the large-address flag");
        else
            r.note = "32-bit host without the large-address flag";
    }
}

// Message boxes of this thread, answered with OK as they open; their texts are kept.
std::string g_boxes;
HHOOK g_hook = nullptr;

BOOL CALLBACK StaticText(HWND child, LPARAM out)
{
    char cls[16] = "";
    GetClassNameA(child, cls, sizeof cls);
    char text[512] = "";
    if (lstrcmpiA(cls, "Static") == 0 && GetWindowTextA(child, text, sizeof text) > 0) {
        *reinterpret_cast<std::string*>(out) = text;
        return FALSE;
    }
    return TRUE;
}

HWND g_box = nullptr;

// Runs in the box's own message loop, once it is up: reads its text and presses OK.
void CALLBACK ReadAndClose(HWND, UINT, UINT_PTR timer, DWORD)
{
    KillTimer(nullptr, timer);
    std::string text;
    EnumChildWindows(g_box, StaticText, reinterpret_cast<LPARAM>(&text));
    g_boxes += std::string(g_boxes.empty() ? "" : " | ") + (text.empty() ? "(a box)" : text);
    PostMessageA(g_box, WM_COMMAND, IDOK, 0);
}

LRESULT CALLBACK AnswerBoxes(int code, WPARAM w, LPARAM l)
{
    if (code == HCBT_ACTIVATE) {
        HWND box = reinterpret_cast<HWND>(w);
        char cls[16] = "";
        GetClassNameA(box, cls, sizeof cls);
        if (std::string(cls) == "#32770") {
            g_box = box;
            SetTimer(nullptr, 0, 50, ReadAndClose);
        }
    }
    return CallNextHookEx(g_hook, code, w, l);
}

void TooLarge(const BenchRow& entry, const char* path, Record& r)
{
    const char* progId = entry.progId;
    const char* member = entry.member;
    const std::wstring wideId(progId, progId + std::strlen(progId));
    Object o(wideId.c_str());
    if (!o.Created())
        return r.Fail("not created");
    g_hook = SetWindowsHookExA(WH_CBT, AnswerBoxes, nullptr, GetCurrentThreadId());
    const double t0 = Now();
    VARIANT args[2];
    const std::wstring widePath(path, path + std::strlen(path));
    V_VT(&args[0]) = VT_NULL;  // the data name (LoadCopy of the plain loaders), last first
    V_VT(&args[1]) = VT_BSTR;
    V_BSTR(&args[1]) = SysAllocString(widePath.c_str());
    const bool named = std::strcmp(member, "LoadCopy") == 0 && std::strstr(progId, "Curve") == nullptr &&
                       std::strstr(progId, "Discrete") == nullptr;
    HRESULT hr = E_FAIL;
    VARIANT out;
    VariantInit(&out);
    if (IDispatch* d = o.Dispatch()) {
        DISPID id;
        const std::wstring wideMember(member, member + std::strlen(member));
        LPOLESTR names[] = {const_cast<LPOLESTR>(wideMember.c_str())};
        if (SUCCEEDED(d->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id))) {
            DISPPARAMS params{named ? args : args + 1, nullptr, named ? 2u : 1u, 0};
            hr = d->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, &out, nullptr, nullptr);
        }
    }
    r.seconds = Now() - t0;
    UnhookWindowsHookEx(g_hook);
    VariantClear(&args[1]);
    char text[64];
    std::snprintf(text, sizeof text, "HRESULT 0x%08lX, result %s; ", static_cast<unsigned long>(hr),
                  V_VT(&out) == VT_BOOL ? (V_BOOL(&out) ? "TRUE" : "FALSE") : "none");
    const bool memory = g_boxes.find("\xC4\xDA\xB4\xE6\xB2\xBB\xD7\xE3") != std::string::npos;  // 内存不足 (936)
    r.note = text + std::string(memory ? "one box: the out-of-memory message" : "boxes: " + g_boxes);
    if (hr != S_OK || V_VT(&out) != VT_BOOL || V_BOOL(&out) != VARIANT_FALSE)
        r.Fail("not FALSE with S_OK");
    else if (!memory || g_boxes.find(" | ") != std::string::npos)
        r.Fail("not one out-of-memory message");
}

// The paste dialog of a wide-file row: when it is activated, a timer of no delay, which
// comes once the dialog has drawn itself and waits for the user, takes the time and cancels.
HWND g_pasteDialog = nullptr;
double g_t0 = 0;
double g_usable = 0;

void CALLBACK DialogUsable(HWND, UINT, UINT_PTR timer, DWORD)
{
    KillTimer(nullptr, timer);
    g_usable = Now() - g_t0;
    PostMessageA(g_pasteDialog, WM_COMMAND, IDCANCEL, 0);
}

LRESULT CALLBACK CancelPasteDialog(int code, WPARAM w, LPARAM l)
{
    const HWND window = reinterpret_cast<HWND>(w);
    char cls[16] = "";
    if (code == HCBT_ACTIVATE && !g_pasteDialog && GetClassNameA(window, cls, sizeof cls) &&
        std::string(cls) == "#32770" && GetDlgItem(window, 8006)) {
        g_pasteDialog = window;
        SetTimer(nullptr, 0, 0, DialogUsable);
    }
    return CallNextHookEx(g_hook, code, w, l);
}

void WideDialog(const BenchRow& entry, const char* path, Record& r)
{
    const std::wstring wideId(entry.progId, entry.progId + std::strlen(entry.progId));
    Object o(wideId.c_str());
    if (!o.Created())
        return r.Fail("not created");
    VARIANT arg;
    const std::wstring widePath(path, path + std::strlen(path));
    V_VT(&arg) = VT_BSTR;
    V_BSTR(&arg) = SysAllocString(widePath.c_str());
    g_hook = SetWindowsHookExA(WH_CBT, CancelPasteDialog, nullptr, GetCurrentThreadId());
    const std::size_t base = WorkingSet(false);
    g_t0 = Now();
    o.Call(L"Load", arg);
    UnhookWindowsHookEx(g_hook);
    const std::size_t peak = WorkingSet(true);
    r.peak = peak > base ? peak - base : 0;
    r.seconds = g_usable;
    VariantClear(&arg);
    if (!g_pasteDialog)
        r.Fail("no paste dialog opened");
}

void Plain(const BenchRow& entry, const char* path, long records, Record& r)
{
    const std::wstring wideId(entry.progId, entry.progId + std::strlen(entry.progId));
    Object o(wideId.c_str());
    if (!o.Created())
        return r.Fail("not created");
    VARIANT args[2];
    const std::wstring widePath(path, path + std::strlen(path));
    V_VT(&args[0]) = VT_NULL;  // the data name, last first
    V_VT(&args[1]) = VT_BSTR;
    V_BSTR(&args[1]) = SysAllocString(widePath.c_str());
    DISPID id;
    LPOLESTR names[] = {const_cast<LPOLESTR>(L"LoadCopy")};
    HRESULT hr = o.Dispatch()->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
    VARIANT out;
    VariantInit(&out);
    const std::size_t base = WorkingSet(false);
    const double t0 = Now();
    if (SUCCEEDED(hr)) {
        DISPPARAMS params{args, nullptr, 2u, 0};
        hr = o.Dispatch()->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, &out, nullptr, nullptr);
    }
    r.seconds = Now() - t0;
    const std::size_t peak = WorkingSet(true);
    r.peak = peak > base ? peak - base : 0;
    VariantClear(&args[1]);
    DecodedKit kit;
    if (FAILED(hr) || V_VT(&out) != VT_BOOL || V_BOOL(&out) == VARIANT_FALSE)
        r.Fail("LoadCopy did not return TRUE");
    else if (!PasteKit(entry.kit, kit) || kit.objects.size() != 1)
        r.Fail("no block of the kind on the clipboard");
    else if (const long got = bench::KitRecords(*kit.objects[0]); got != records)
        r.Fail(std::to_string(got) + " records of " + std::to_string(records));
    // The blocks it handed over, and the raw text it published first (the file and the four
    // zero bytes after it), for the bare clipboard program.
    r.note = "blocks " + std::to_string(BlockSize(KitFormat(entry.kit))) + " " + std::to_string(BlockSize(CF_TEXT)) +
             " " + std::to_string(FileBytes(path) + 4);
}

}  // namespace

int main(int argc, char** argv)
{
    const BenchRow* entry = argc >= 5 ? bench::FindRow(argv[1]) : nullptr;
    if (!entry || !(entry->hosts & bench::kWine) || entry->work == RowWork::Clipboard) {
        std::fprintf(stderr, "usage: vorlane-bench-host ROW PATH RECORDS 1|all (a Wine row)\n");
        return 2;
    }
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    Record r;
    r.host = sizeof(void*) == 4 ? "wine-i686" : "wine-x86_64";
    r.row = entry->name;
    r.cpus = bench::SetProcessors(argv[4]);
    r.bytes = FileBytes(argv[2]);
    const long records = std::atol(argv[3]);
    if (entry->work == RowWork::TooLarge)
        TooLarge(*entry, argv[2], r);
    else if (entry->work == RowWork::PlainLoad)
        Plain(*entry, argv[2], records, r);
    else if (entry->work == RowWork::WideDialog)
        WideDialog(*entry, argv[2], r);
    else
        Run(*entry, argv[2], records, r);
    const int rc = r.Print();
    CoUninitialize();
    return rc;
}
