// dialog-shot: opens one of the DLL's dialogs as a host would, checks what reached Windows and
// holds the dialog open for a screenshot.
//
//   dialog-shot DLL KIND FILE STATE-DIR
//
// KIND: names (the data-name dialog of the curve LoadCopy), curve, discrete or text (the paste
// dialogs of the Load methods). The DLL is loaded as it is (no registration), an object made
// from its class object, and the method called with FILE. Once the dialog is up the program
// checks it (the caption and every control's class and id in template order, the fixed texts
// as code page 936 bytes, the combo boxes' lists), gives the grid columns the names that
// STATE-DIR\names asks for, and writes STATE-DIR\ready with the dialog's place on the
// screen ("left top width height"). It waits for STATE-DIR\done (60 s at most), cancels the
// dialog, and writes STATE-DIR\result: "ok" or the checks that failed, then what it saw (the
// dialog's font and place, the edit boxes, the grid's size).
#include <windows.h>
#include <objbase.h>
#include <oleauto.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "dialogs/DialogIds.h"
#include "platform/win32/GridWindow.h"
#include "server/ServerClasses.h"

namespace {

constexpr int kStaticId = 0xFFFF;  // the templates' -1
constexpr UINT kTickMs = 100;
constexpr int kCheckTick = 3;      // the dialog has drawn itself once
constexpr int kReadyTick = 10;     // the grid has repainted with the names
constexpr int kGiveUpTick = 600;

struct Control {
    int id;
    const char* cls;
    const char* text;                // checked when not null
    std::vector<std::string> items;  // a combo box's list, in order
};

struct Kind {
    const char* name;
    const char* progId;
    const wchar_t* method;
    const char* caption;
    std::vector<Control> controls;  // in template order
};

const std::vector<std::string> kRows = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};
const std::vector<std::string> kIntervals = {"0.0625", "0.125", "0.25", "0.5", "1.0",
                                             "1.5", "7", "8", "9"};

// The paste dialogs' controls: depth range, start row, grid, buttons; the curve dialog adds
// its sample interval after them.
const std::vector<Control> kPasteControls = {
    {kStaticId, "Static", "起始深度:", {}},
    {IDC_START_DEPTH, "Edit", nullptr, {}},
    {kStaticId, "Static", "终止深度:", {}},
    {IDC_END_DEPTH, "Edit", nullptr, {}},
    {kStaticId, "Static", "起始行:", {}},
    {IDC_START_ROW, "ComboBox", nullptr, kRows},
    {IDC_GRID, vorlane::win32::kGridWindowClass, nullptr, {}},
    {IDOK, "Button", "确定", {}},
    {IDCANCEL, "Button", "取消", {}},
};

std::vector<Control> CurveControls()
{
    std::vector<Control> controls = kPasteControls;
    controls.push_back({kStaticId, "Static", "采样间隔:", {}});
    controls.push_back({IDC_INTERVAL, "ComboBox", nullptr, kIntervals});
    return controls;
}

const Kind kKinds[] = {
    {"names", "Vorlane.CurveData", L"LoadCopy", "输入参数",
     {{IDOK, "Button", "确定", {}},
      {IDCANCEL, "Button", "取消", {}},
      {kStaticId, "Static", "指定数据名称：", {}},
      {IDC_DATA_NAME, "Edit", nullptr, {}},
      {IDC_CONTINUE, "Button", "继续加载ASCII曲线数据", {}}}},
    {"curve", "Vorlane.CurveData", L"Load", "粘贴 ASCII 曲线数据", CurveControls()},
    {"discrete", "Vorlane.DiscreteData", L"Load", "粘贴 ASCII 离散数据", kPasteControls},
    {"text", "Vorlane.TextLayData", L"Load", "粘贴 ASCII 文本数据", kPasteControls},
};

struct ColumnName {
    int column;
    std::string name;
};

// What the dialog's timer works with; one dialog per run.
struct Run {
    const Kind* kind = nullptr;
    std::string stateDir;
    std::vector<ColumnName> names;
    HWND dialog = nullptr;
    int ticks = 0;
    bool answered = false;
    std::vector<std::string> failures;
    std::vector<std::string> seen;
};

Run g_run;
HHOOK g_hook = nullptr;
UINT_PTR g_timer = 0;

std::string Hex(const std::string& bytes)
{
    std::string out;
    char buf[4];
    for (unsigned char c : bytes) {
        std::snprintf(buf, sizeof buf, "%02X", c);
        out += buf;
    }
    return out;
}

std::string TextOf(HWND window)
{
    char buf[512] = {};
    GetWindowTextA(window, buf, sizeof buf);
    return buf;
}

std::string ClassOf(HWND window)
{
    char buf[128] = {};
    GetClassNameA(window, buf, sizeof buf);
    return buf;
}

std::string StatePath(const char* name)
{
    return g_run.stateDir + "\\" + name;
}

bool WriteState(const char* name, const std::string& text)
{
    FILE* f = std::fopen(StatePath(name).c_str(), "wb");
    if (!f)
        return false;
    const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    return std::fclose(f) == 0 && ok;
}

bool StateExists(const char* name)
{
    return GetFileAttributesA(StatePath(name).c_str()) != INVALID_FILE_ATTRIBUTES;
}

void Fail(const std::string& what)
{
    g_run.failures.push_back(what);
}

void ExpectText(const std::string& where, const std::string& got, const char* want)
{
    if (got != want)
        Fail(where + ": \"" + got + "\" (" + Hex(got) + "), not \"" + want + "\" (" + Hex(want) + ")");
}

std::vector<std::string> ComboItems(HWND combo)
{
    std::vector<std::string> items;
    const LRESULT n = SendMessageA(combo, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < n; ++i) {
        char buf[64] = {};
        if (SendMessageA(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0) < static_cast<LRESULT>(sizeof buf))
            SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
        items.push_back(buf);
    }
    return items;
}

std::string Joined(const std::vector<std::string>& items)
{
    std::string out;
    for (const std::string& item : items)
        out += (out.empty() ? "" : "|") + item;
    return out;
}

void CheckControl(HWND child, const Control& want, int index)
{
    const std::string where = "control " + std::to_string(index) + " (id " + std::to_string(want.id) + ")";
    const int id = GetDlgCtrlID(child) & 0xFFFF;
    if (id != want.id)
        Fail(where + ": id " + std::to_string(id));
    if (lstrcmpiA(ClassOf(child).c_str(), want.cls) != 0)
        Fail(where + ": class " + ClassOf(child) + ", not " + want.cls);
    if (want.text)
        ExpectText(where, TextOf(child), want.text);
    if (!want.items.empty() && ComboItems(child) != want.items)
        Fail(where + ": list " + Joined(ComboItems(child)) + ", not " + Joined(want.items));
}

// The template as Windows made it: caption, controls in order, texts and lists.
void CheckDialog(HWND dialog)
{
    ExpectText("caption", TextOf(dialog), g_run.kind->caption);
    HWND child = GetWindow(dialog, GW_CHILD);
    int index = 0;
    for (const Control& want : g_run.kind->controls) {
        if (!child) {
            Fail("control " + std::to_string(index) + " missing");
            return;
        }
        CheckControl(child, want, index++);
        child = GetWindow(child, GW_HWNDNEXT);
    }
    if (child)
        Fail("more controls than the template has");
}

// The dialog font as created from the template, and the face the text is drawn with.
std::string FontReport(HWND dialog)
{
    HFONT font = reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0));
    LOGFONTA lf{};
    if (!font || !GetObjectA(font, sizeof lf, &lf))
        return "font: none";
    HDC dc = GetDC(dialog);
    HGDIOBJ old = SelectObject(dc, font);
    char face[LF_FACESIZE] = {};
    GetTextFaceA(dc, LF_FACESIZE, face);
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(dialog, dc);
    RECT units{0, 0, 4, 8};
    MapDialogRect(dialog, &units);
    RECT client{};
    GetClientRect(dialog, &client);
    return "font: \"" + std::string(lf.lfFaceName) + "\" height " + std::to_string(lf.lfHeight) + ", drawn as \"" +
           face + "\" charset " + std::to_string(tm.tmCharSet) + "; 4x8 dialog units = " +
           std::to_string(units.right) + "x" + std::to_string(units.bottom) + " px; client " +
           std::to_string(client.right) + "x" + std::to_string(client.bottom) + " px";
}

std::string EditsReport(HWND dialog)
{
    std::string out;
    for (int id : {IDC_DATA_NAME, IDC_START_DEPTH, IDC_END_DEPTH, IDC_START_ROW, IDC_INTERVAL}) {
        if (HWND item = GetDlgItem(dialog, id))
            out += "control " + std::to_string(id) + ": \"" + TextOf(item) + "\"\n";
    }
    if (HWND grid = GetDlgItem(dialog, IDC_GRID)) {
        out += "grid: " + std::to_string(SendMessageA(grid, vorlane::win32::kGridGetColCount, 0, 0)) + " columns, " +
               std::to_string(SendMessageA(grid, vorlane::win32::kGridGetRowCount, 0, 0)) + " rows\n";
    }
    return out;
}

void NameColumns(HWND dialog)
{
    HWND grid = GetDlgItem(dialog, IDC_GRID);
    for (const ColumnName& c : g_run.names) {
        if (!grid || !SendMessageA(grid, vorlane::win32::kGridSetColumnName, static_cast<WPARAM>(c.column),
                                   reinterpret_cast<LPARAM>(c.name.c_str())))
            Fail("grid column " + std::to_string(c.column) + " cannot be named " + c.name);
    }
}

void WriteReady(HWND dialog)
{
    RECT r{};
    GetWindowRect(dialog, &r);
    const std::string place = std::to_string(r.left) + " " + std::to_string(r.top) + " " +
                              std::to_string(r.right - r.left) + " " + std::to_string(r.bottom - r.top) + "\n";
    if (!WriteState("ready", place))
        Fail("cannot write " + StatePath("ready"));
    g_run.seen.push_back("place: " + place);
}

void Answer(HWND dialog)
{
    ++g_run.ticks;
    if (g_run.ticks == kCheckTick) {
        CheckDialog(dialog);
        g_run.seen.push_back(FontReport(dialog));
        NameColumns(dialog);
    }
    if (g_run.ticks == kReadyTick)
        WriteReady(dialog);
    const bool done = g_run.ticks > kReadyTick && StateExists("done");
    if (!done && g_run.ticks < kGiveUpTick)
        return;
    if (!done)
        Fail("no screenshot was taken");
    g_run.seen.push_back(EditsReport(dialog));
    g_run.answered = true;
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
}

void CALLBACK OnTick(HWND, UINT, UINT_PTR, DWORD)
{
    if (g_run.answered || !IsWindow(g_run.dialog))
        return;
    Answer(g_run.dialog);
}

// The first dialog is the one to show; any other window of the kind (a message box) is a
// failure, recorded and closed.
LRESULT CALLBACK CbtHook(int code, WPARAM wParam, LPARAM lParam)
{
    HWND window = reinterpret_cast<HWND>(wParam);
    if (code == HCBT_ACTIVATE && ClassOf(window) == "#32770" && window != g_run.dialog) {
        if (!g_run.dialog) {
            g_run.dialog = window;
            g_timer = SetTimer(nullptr, 0, kTickMs, OnTick);
        } else {
            Fail("another window opened: " + TextOf(window));
            PostMessageA(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        }
    }
    return CallNextHookEx(g_hook, code, wParam, lParam);
}

const Kind* FindKind(const char* name)
{
    for (const Kind& k : kKinds) {
        if (std::strcmp(k.name, name) == 0)
            return &k;
    }
    return nullptr;
}

const CLSID* FindClsid(const char* progId)
{
    for (const auto& c : vorlane::server::kServerClasses) {
        if (std::strcmp(c.progId, progId) == 0)
            return &c.clsid;
    }
    return nullptr;
}

std::wstring Wide(const char* text)
{
    const int n = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    std::wstring out(static_cast<std::size_t>(n > 0 ? n : 1), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text, -1, out.data(), n);
    out.resize(out.size() - 1);
    return out;
}

// The object's dispatch interface, straight from the DLL's class object.
IDispatch* CreateObject(HMODULE dll, const CLSID& clsid)
{
    using GetClassObjectFn = HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**);
    const FARPROC proc = GetProcAddress(dll, "DllGetClassObject");
    if (!proc)
        return nullptr;
    const auto getClassObject = reinterpret_cast<GetClassObjectFn>(reinterpret_cast<void (*)()>(proc));
    IClassFactory* factory = nullptr;
    if (FAILED(getClassObject(clsid, IID_IClassFactory, reinterpret_cast<void**>(&factory))) || !factory)
        return nullptr;
    IDispatch* object = nullptr;
    const HRESULT hr = factory->CreateInstance(nullptr, IID_IDispatch, reinterpret_cast<void**>(&object));
    factory->Release();
    return SUCCEEDED(hr) ? object : nullptr;
}

bool CallWithPath(IDispatch* object, const wchar_t* method, const char* path)
{
    LPOLESTR name = const_cast<LPOLESTR>(method);
    DISPID id = DISPID_UNKNOWN;
    if (FAILED(object->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id)))
        return false;
    VARIANT arg;
    VariantInit(&arg);
    arg.vt = VT_BSTR;
    arg.bstrVal = SysAllocString(Wide(path).c_str());
    DISPPARAMS params{&arg, nullptr, 1, 0};
    VARIANT result;
    VariantInit(&result);
    const HRESULT hr = object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, &result,
                                      nullptr, nullptr);
    VariantClear(&arg);
    VariantClear(&result);
    return SUCCEEDED(hr);
}

// STATE-DIR\names: lines of COLUMN=NAME, the names in the ANSI code page (a file, since the
// command line of a Wine program need not carry 8-bit text intact).
bool ReadNames()
{
    FILE* f = std::fopen(StatePath("names").c_str(), "rb");
    if (!f)
        return true;
    char line[512];
    bool ok = true;
    while (ok && std::fgets(line, sizeof line, f)) {
        std::string text(line);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
            text.pop_back();
        const std::size_t eq = text.find('=');
        ok = text.empty() || (eq != std::string::npos && eq > 0);
        if (ok && !text.empty())
            g_run.names.push_back({std::atoi(text.c_str()), text.substr(eq + 1)});
    }
    std::fclose(f);
    return ok;
}

int Report()
{
    std::string text = g_run.failures.empty() ? "ok\n" : "";
    for (const std::string& f : g_run.failures)
        text += "FAILED: " + f + "\n";
    for (const std::string& s : g_run.seen)
        text += s + (s.empty() || s.back() == '\n' ? "" : "\n");
    std::fputs(text.c_str(), stdout);
    WriteState("result", text);
    return g_run.failures.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 5 || !(g_run.kind = FindKind(argv[2]))) {
        std::fprintf(stderr, "usage: dialog-shot DLL names|curve|discrete|text FILE STATE-DIR\n");
        return 2;
    }
    g_run.stateDir = argv[4];
    if (!ReadNames()) {
        std::fprintf(stderr, "%s: lines of COLUMN=NAME\n", StatePath("names").c_str());
        return 2;
    }
    if (FAILED(OleInitialize(nullptr)))
        return 3;
    HMODULE dll = LoadLibraryA(argv[1]);
    IDispatch* object = dll ? CreateObject(dll, *FindClsid(g_run.kind->progId)) : nullptr;
    if (!object) {
        Fail(std::string("no object from ") + argv[1]);
    } else {
        g_hook = SetWindowsHookExA(WH_CBT, CbtHook, nullptr, GetCurrentThreadId());
        if (!CallWithPath(object, g_run.kind->method, argv[3]))
            Fail("the call failed");
        if (!g_run.dialog)
            Fail("no dialog opened");
        if (g_timer)
            KillTimer(nullptr, g_timer);
        UnhookWindowsHookEx(g_hook);
        object->Release();
    }
    const int rc = Report();
    OleUninitialize();
    return rc;
}
