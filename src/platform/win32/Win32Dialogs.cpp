// Modal dialogs from the module's templates, their controls and window rectangles.
//
// The dialog procedure forwards WM_INITDIALOG, the button commands and WM_SIZE to the
// dialog's events, which never throw (the portable dialog catches everything and ends the
// dialog with -1 itself). Before WM_INITDIALOG the dialog has no events yet and its
// messages get the default handling.
//
// A dialog that its initialisation left hidden and where the template put it is centred on
// its owner, or on the work area when it has none, as the framework's dialogs are: the
// templates place every dialog at 0, 0.
//
// A template's list boxes and combo boxes are filled before WM_INITDIALOG reaches the
// events, from the module's initialisation data of the same id (resource type 240): records
// of a WORD control id, a WORD message (0x0403 or CB_ADDSTRING: add to a combo box; 0x0401
// or LB_ADDSTRING: add to a list box), a DWORD byte count and that many bytes of text
// (a final zero byte is allowed), ended by a zero WORD. In a .rc file:
//     8001 240 BEGIN 8009, 0x0403, 2L, "1\0", 8010, 0x0403, 6L, "0.125\0", 0 END
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/Sys.h"
#include "platform/win32/AnsiText.h"
#include "platform/win32/SeamHandles.h"
#include "platform/win32/GridWindow.h"
#include "platform/win32/Module.h"

namespace vorlane::sys {

namespace {

constexpr WORD kInitDataType = 240;
constexpr WORD kComboAddString16 = 0x0403;
constexpr WORD kListAddString16 = 0x0401;

// What DialogRun hands to the dialog procedure with WM_INITDIALOG.
struct DialogStart {
    unsigned templateId;
    DialogEvents* events;
};

HWND AsWindow(WindowHandle h)
{
    return win32::SystemWindow(h);
}

template <class T>
T ReadAt(const BYTE* p)
{
    T value;
    std::memcpy(&value, p, sizeof value);
    return value;
}

// Adds the items of the template's initialisation data to its list and combo boxes.
void FillFromInitData(HWND dialog, unsigned templateId)
{
    HMODULE module = win32::ModuleInstance();
    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(templateId), MAKEINTRESOURCEA(kInitDataType));
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const BYTE* p = loaded ? static_cast<const BYTE*>(LockResource(loaded)) : nullptr;
    if (!p)
        return;
    const BYTE* const end = p + SizeofResource(module, found);
    constexpr std::size_t kHeader = sizeof(WORD) + sizeof(WORD) + sizeof(DWORD);
    while (end - p >= static_cast<std::ptrdiff_t>(kHeader)) {
        const WORD id = ReadAt<WORD>(p);
        if (id == 0)
            break;
        const WORD message = ReadAt<WORD>(p + sizeof(WORD));
        const DWORD length = ReadAt<DWORD>(p + 2 * sizeof(WORD));
        p += kHeader;
        if (static_cast<std::size_t>(end - p) < length)
            break;
        std::string text(reinterpret_cast<const char*>(p), length);
        p += length;
        if (!text.empty() && text.back() == '\0')
            text.pop_back();
        if (message == kComboAddString16 || message == CB_ADDSTRING)
            SendDlgItemMessageA(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        else if (message == kListAddString16 || message == LB_ADDSTRING)
            SendDlgItemMessageA(dialog, id, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
}

// The work area of the monitor that holds the window (or the most of it).
RECT WorkAreaOf(HWND window)
{
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (GetMonitorInfoA(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &info))
        return info.rcWork;
    RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    return area;
}

void CenterDialog(HWND dialog, const RECT& before)
{
    RECT now;
    if (IsWindowVisible(dialog) || !GetWindowRect(dialog, &now) || now.left != before.left || now.top != before.top)
        return;
    HWND owner = GetWindow(dialog, GW_OWNER);
    const bool onOwner = owner && IsWindowVisible(owner) && !IsIconic(owner);
    const RECT area = WorkAreaOf(onOwner ? owner : dialog);
    RECT around = area;
    if (onOwner)
        GetWindowRect(owner, &around);
    const LONG width = now.right - now.left;
    const LONG height = now.bottom - now.top;
    LONG x = (around.left + around.right - width) / 2;
    LONG y = (around.top + around.bottom - height) / 2;
    x = std::max(area.left, std::min(x, area.right - width));   // the caption stays on screen
    y = std::max(area.top, std::min(y, area.bottom - height));
    SetWindowPos(dialog, nullptr, static_cast<int>(x), static_cast<int>(y), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

DialogEvents* EventsOf(HWND dialog)
{
    return reinterpret_cast<DialogEvents*>(GetWindowLongPtrA(dialog, DWLP_USER));
}

INT_PTR HandleDialogMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: {
        const auto* start = reinterpret_cast<const DialogStart*>(lParam);
        SetWindowLongPtrA(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(start->events));
        FillFromInitData(dialog, start->templateId);
        RECT before{};
        GetWindowRect(dialog, &before);
        const bool defaultFocus = start->events->DialogInit(win32::SeamWindow(dialog));
        CenterDialog(dialog, before);
        return defaultFocus ? TRUE : FALSE;
    }
    case WM_COMMAND: {
        DialogEvents* events = EventsOf(dialog);
        if (!events || HIWORD(wParam) != BN_CLICKED)
            return FALSE;
        events->DialogCommand(LOWORD(wParam));
        return TRUE;
    }
    case WM_SIZE:
        if (DialogEvents* events = EventsOf(dialog))
            events->DialogSize(static_cast<unsigned>(wParam), LOWORD(lParam), HIWORD(lParam));
        return FALSE;
    default:
        return FALSE;
    }
}

// Nothing leaves the dialog procedure: where the back end's own part of a message fails (its
// combo lists need memory), the dialog ends as one that could not be made.
INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    try {
        return HandleDialogMessage(dialog, message, wParam, lParam);
    } catch (...) {
        EndDialog(dialog, -1);
        return message == WM_INITDIALOG ? FALSE : TRUE;
    }
}

bool IsClass(HWND window, const char* name)
{
    char cls[32] = {};
    GetClassNameA(window, cls, sizeof cls);
    return lstrcmpiA(cls, name) == 0;
}

bool IsCombo(HWND window)
{
    return IsClass(window, "ComboBox");
}

// The index of the combo box's list item that equals text byte for byte, or CB_ERR.
LRESULT ExactItem(HWND combo, const char* text)
{
    const LRESULT found = SendMessageA(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                       reinterpret_cast<LPARAM>(text));
    if (found == CB_ERR)
        return CB_ERR;
    const LRESULT length = SendMessageA(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(found), 0);
    if (length == CB_ERR)
        return CB_ERR;
    std::string item(static_cast<std::size_t>(length) + 1, '\0');
    SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(found), reinterpret_cast<LPARAM>(item.data()));
    item.resize(static_cast<std::size_t>(length));
    return item == text ? found : CB_ERR;  // the search itself ignores letter case
}

void ToRect(const RECT& from, Rect* to)
{
    *to = {static_cast<int>(from.left), static_cast<int>(from.top), static_cast<int>(from.right),
           static_cast<int>(from.bottom)};
}

}  // namespace

int DialogRun(unsigned templateId, WindowHandle parent, DialogEvents& events)
{
    HWND owner = parent ? AsWindow(parent) : GetActiveWindow();
    DialogStart start{templateId, &events};
    const INT_PTR result = DialogBoxParamA(win32::ModuleInstance(), MAKEINTRESOURCEA(templateId), owner,
                                           DialogProc, reinterpret_cast<LPARAM>(&start));
    return static_cast<int>(result);
}

void DialogEnd(WindowHandle dialog, int result)
{
    if (dialog)
        EndDialog(AsWindow(dialog), result);
}

WindowHandle DialogItem(WindowHandle dialog, int id)
{
    return dialog ? win32::SeamWindow(GetDlgItem(AsWindow(dialog), id)) : nullptr;
}

std::string ControlText(WindowHandle control)
{
    HWND window = AsWindow(control);
    return window ? win32::WindowTextAnsi(window) : std::string();
}

void ControlSetText(WindowHandle control, const char* text)
{
    HWND window = AsWindow(control);
    if (!window)
        return;
    const char* value = text ? text : "";
    if (IsCombo(window)) {
        const LRESULT item = ExactItem(window, value);
        SendMessageA(window, CB_SETCURSEL, static_cast<WPARAM>(item == CB_ERR ? -1 : item), 0);
        if (item != CB_ERR)
            return;
    }
    SetWindowTextA(window, value);
}

int ControlCheck(WindowHandle control)
{
    return control ? static_cast<int>(SendMessageA(AsWindow(control), BM_GETCHECK, 0, 0)) : 0;
}

void ControlSetCheck(WindowHandle control, int state)
{
    if (control)
        SendMessageA(AsWindow(control), BM_SETCHECK, static_cast<WPARAM>(state), 0);
}

void ControlLimitText(WindowHandle control, int bytes)
{
    HWND window = AsWindow(control);
    if (!window)
        return;
    const UINT message = IsCombo(window) ? CB_LIMITTEXT : EM_LIMITTEXT;
    SendMessageA(window, message, static_cast<WPARAM>(bytes), 0);
}

void ControlFocus(WindowHandle control)
{
    HWND window = AsWindow(control);
    if (!window)
        return;
    HWND dialog = GetParent(window);
    if (dialog)
        SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(window), TRUE);
    else
        SetFocus(window);
    if (IsClass(window, "Edit"))
        SendMessageA(window, EM_SETSEL, 0, -1);
}

bool WindowIsAlive(WindowHandle window)
{
    return window && IsWindow(AsWindow(window));
}

bool WindowRect(WindowHandle window, Rect* rect)
{
    RECT r;
    if (!window || !GetWindowRect(AsWindow(window), &r))
        return false;
    ToRect(r, rect);
    return true;
}

bool WindowClientRect(WindowHandle window, Rect* rect)
{
    RECT r;
    if (!window || !GetClientRect(AsWindow(window), &r))
        return false;
    ToRect(r, rect);
    return true;
}

bool WindowScreenToClient(WindowHandle window, Rect* rect)
{
    if (!window)
        return false;
    POINT corners[2] = {{rect->left, rect->top}, {rect->right, rect->bottom}};
    SetLastError(ERROR_SUCCESS);
    if (MapWindowPoints(HWND_DESKTOP, AsWindow(window), corners, 2) == 0 && GetLastError() != ERROR_SUCCESS)
        return false;
    *rect = {static_cast<int>(corners[0].x), static_cast<int>(corners[0].y),
             static_cast<int>(corners[1].x), static_cast<int>(corners[1].y)};
    return true;
}

bool WindowMove(WindowHandle window, const Rect& rect, bool repaint)
{
    return window && MoveWindow(AsWindow(window), rect.left, rect.top, rect.right - rect.left,
                                rect.bottom - rect.top, repaint ? TRUE : FALSE);
}

void WindowEnable(WindowHandle window, bool enable)
{
    if (window)
        EnableWindow(AsWindow(window), enable ? TRUE : FALSE);
}

void BindGridControl(WindowHandle dialog, int id, GridView* view)
{
    if (HWND control = dialog ? GetDlgItem(AsWindow(dialog), id) : nullptr)
        win32::BindGridWindow(control, view);
}

}  // namespace vorlane::sys
