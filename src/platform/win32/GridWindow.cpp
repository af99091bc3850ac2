// GridWindow: the grid control's window procedure, its list view and its name picker.
//
// The list view is virtual (LVS_OWNERDATA): it asks for the text of the cells it draws, so
// a million rows cost nothing more than a hundred. The window repaints when the view's
// Revision changes: after a bind, before each paint of the list (checked at the list's
// custom-draw pre-paint and applied by a posted message), and after every change the user
// makes here. The name picker is an edit field over a list box, both children of the grid
// window, placed under the column's header while it is open; its entries and the steps of
// its keys are a NamePicker's, the names' blanks are the view's to trim.
//
// A list view takes longer for every column it holds (under Wine each column inserted costs
// in proportion to those before it), so a file of many columns is shown through a window of
// kWindowColumns of them: list column i + 1 shows grid column first + i. Scrolling sideways
// near either end of the window, the keyboard's cursor and the picker move the window, so
// that every column of the file can be reached and named.
#include "platform/win32/GridWindow.h"

#include <commctrl.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/GridView.h"
#include "platform/NamePicker.h"
#include "platform/win32/AnsiText.h"
#include "platform/win32/UniqueHandle.h"

namespace vorlane::win32 {

namespace {

constexpr UINT kMsgRefresh = WM_APP + 1;     // the view may have changed
constexpr UINT kMsgPickerFocus = WM_APP + 2; // the picker's field lost the focus
constexpr int kListId = 1;
constexpr int kPickerEditId = 2;
constexpr int kPickerListId = 3;
constexpr int kMinColumnWidth = 48;
constexpr int kMaxColumnWidth = 220;
constexpr int kWidthSampleRows = 100;
// The cells measured for the columns' widths in all: a wide file's columns are each measured
// over fewer rows (its header and first data rows at least), so that the widths cost the same
// however many columns there are.
constexpr int kWidthSampleCells = 20000;
// The grid columns the list holds at once; a file of more is shown through a moving window.
constexpr int kWindowColumns = 400;
// How near (in list columns) either end of the window the view's left edge may come before
// the window moves: it stays while the left edge is from this to twice this from the ends.
constexpr int kWindowMargin = 100;
// The least width wanted: a wider column widens the picker, a narrower grid window cuts it down.
constexpr int kPickerWidth = 160;
constexpr int kPickerListHeight = 180;

constexpr char kRowHeader[] = "行";

constexpr COLORREF kCursorColour = RGB(204, 228, 255);
constexpr COLORREF kRowNumberColour = RGB(236, 236, 236);

struct GridState {
    HWND self = nullptr;
    HWND list = nullptr;
    HWND pickerEdit = nullptr;
    HWND pickerList = nullptr;
    HFONT font = nullptr;
    GridView* view = nullptr;
    unsigned shownRevision = 0;
    int shownColumns = -1;   // -1: the list's columns are to be made anew
    int firstColumn = 0;     // the grid column of the list's column 1
    int charWidth = 0;       // a very wide file's texts counted in this width, 0 to measure them
    bool refreshPosted = false;
    int cursor = 0;          // the grid column the keyboard works on
    std::unique_ptr<NamePicker> picker;  // the open picker's entries, null when closed
    // The controls' own window procedures, saved when each is subclassed. Whatever the
    // replacements do not handle goes on to these.
    WNDPROC listProc = nullptr;
    WNDPROC editProc = nullptr;
    WNDPROC pickerListProc = nullptr;
};

bool g_registered = false;

// Null before WM_NCCREATE has stored the state and after WM_NCDESTROY has cleared it, so callers
// test the result.
GridState* StateOf(HWND window)
{
    return reinterpret_cast<GridState*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

// The grid window's state, also from one of its children.
GridState* StateOfChild(HWND child)
{
    return StateOf(GetParent(child));
}

HINSTANCE InstanceOf(HWND window)
{
    return reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(window, GWLP_HINSTANCE));
}

int ColumnCount(const GridState& s)
{
    return s.view ? s.view->ColCount() : 0;
}

// The grid columns the list holds: all of a file's, or a window of them.
int WindowColumns(const GridState& s)
{
    return std::min(ColumnCount(s), kWindowColumns);
}

// The grid column a list column (subitem) shows, -1 for the row numbers.
int GridColumnOf(const GridState& s, int subItem)
{
    return subItem > 0 ? s.firstColumn + subItem - 1 : -1;
}

// A column without a name is shown by its number, counted from 0: the fourth unnamed column reads
// "3".
std::string HeaderLabel(const GridView& view, int column)
{
    std::string name = view.ColumnName(column);
    return name.empty() ? std::to_string(column) : name;
}


// Measures in the list's current font and without any margin, which is why the callers add 16
// pixels. The list must have its font before widths are taken.
int TextWidth(HWND list, const std::string& text)
{
    return static_cast<int>(SendMessageA(list, LVM_GETSTRINGWIDTHA, 0, reinterpret_cast<LPARAM>(text.c_str())));
}

// Wide enough for the header and the cells of the first and the last rows (fewer of them in
// a file of many columns, whose texts are then not drawn to be measured but counted in the
// font's average character: charWidth, 0 to draw them), within bounds.
int ColumnWidth(const GridState& s, int column, const std::string& label, int charWidth)
{
    const auto measure = [&](const std::string& text) {
        return charWidth > 0 ? static_cast<int>(text.size()) * charWidth : TextWidth(s.list, text);
    };
    int width = measure(label);
    const int rows = s.view->RowCount();
    const int sample = std::clamp(kWidthSampleCells / std::max(ColumnCount(s), 1) / 2, 2, kWidthSampleRows);
    const auto widen = [&](int r) { width = std::max(width, measure(s.view->CellText(column, r))); };
    for (int r = 0; r < std::min(rows, sample); ++r)
        widen(r);
    for (int r = std::max(sample, rows - sample); r < rows; ++r)
        widen(r);
    return std::clamp(width + 16, kMinColumnWidth, kMaxColumnWidth);
}

void InsertListColumn(HWND list, int index, const std::string& text, int width)
{
    LVCOLUMNA col{};
    col.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT | LVCF_SUBITEM;
    col.fmt = LVCFMT_LEFT;
    col.cx = width;
    col.iSubItem = index;
    // The control copies the text and does not write to it, so the cast only satisfies the
    // structure's type.
    col.pszText = const_cast<char*>(text.c_str());
    SendMessageA(list, LVM_INSERTCOLUMNA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&col));
}

void SetListColumnText(HWND list, int index, const std::string& text)
{
    LVCOLUMNA col{};
    col.mask = LVCF_TEXT;
    col.pszText = const_cast<char*>(text.c_str());
    SendMessageA(list, LVM_SETCOLUMNA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&col));
}

// Whether the list's column shows the text (read into a buffer of the stack: a refresh makes
// nothing on the heap for a header that stays).
bool ListColumnTextIs(HWND list, int index, const std::string& text)
{
    char shown[264] = "";
    LVCOLUMNA col{};
    col.mask = LVCF_TEXT;
    col.pszText = shown;
    col.cchTextMax = sizeof shown;
    if (text.size() >= sizeof shown - 1 ||
        !SendMessageA(list, LVM_GETCOLUMNA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&col)))
        return false;
    return text == shown;
}

void RebuildColumns(GridState& s)
{
    SendMessageA(s.list, WM_SETREDRAW, FALSE, 0);  // drawn once, when every column is in
    while (SendMessageA(s.list, LVM_DELETECOLUMN, 0, 0)) {
    }
    const int rows = s.view ? s.view->RowCount() : 0;
    const int digits = static_cast<int>(std::to_string(std::max(rows - 1, 0)).size());
    InsertListColumn(s.list, 0, kRowHeader, std::max(TextWidth(s.list, std::string(static_cast<std::size_t>(digits), '8')) + 16, 40));
    const int columns = ColumnCount(s);
    const bool counted = columns * 2 > kWidthSampleCells / 4;  // past 2,500 columns
    s.charWidth = counted ? std::max(TextWidth(s.list, "0123456789.-") / 12, 1) : 0;
    s.firstColumn = std::clamp(s.firstColumn, 0, columns - WindowColumns(s));
    for (int i = 0; i < WindowColumns(s); ++i) {
        const int c = s.firstColumn + i;
        const std::string label = HeaderLabel(*s.view, c);
        InsertListColumn(s.list, i + 1, label, ColumnWidth(s, c, label, s.charWidth));
    }
    s.shownColumns = columns;
    SendMessageA(s.list, WM_SETREDRAW, TRUE, 0);
}

// Brings the list in line with the view: columns, header texts, row count and colours.
void Refresh(GridState& s)
{
    s.refreshPosted = false;
    const int columns = ColumnCount(s);
    if (columns != s.shownColumns) {
        RebuildColumns(s);
    } else {  // only the header texts that changed: each costs the header a new layout
        for (int i = 0; i < WindowColumns(s); ++i) {
            const std::string label = HeaderLabel(*s.view, s.firstColumn + i);
            if (!ListColumnTextIs(s.list, i + 1, label))
                SetListColumnText(s.list, i + 1, label);
        }
    }
    s.cursor = std::clamp(s.cursor, 0, std::max(columns - 1, 0));
    const int rows = s.view ? s.view->RowCount() : 0;
    if (SendMessageA(s.list, LVM_GETITEMCOUNT, 0, 0) != rows)
        SendMessageA(s.list, LVM_SETITEMCOUNT, static_cast<WPARAM>(rows), LVSICF_NOSCROLL);
    const COLORREF colour = s.view ? static_cast<COLORREF>(s.view->Color()) : GetSysColor(COLOR_WINDOW);
    SendMessageA(s.list, LVM_SETBKCOLOR, 0, static_cast<LPARAM>(colour));
    SendMessageA(s.list, LVM_SETTEXTBKCOLOR, 0, static_cast<LPARAM>(colour));
    s.shownRevision = s.view ? s.view->Revision() : 0;
    InvalidateRect(s.list, nullptr, TRUE);
}

void PostRefresh(GridState& s)
{
    if (s.refreshPosted)
        return;
    // If the queue refuses the message the flag stays false, so the next call tries again.
    s.refreshPosted = PostMessageA(s.self, kMsgRefresh, 0, 0) != FALSE;
}

// Tests for a different revision, not a higher one, so it makes no difference how the view counts.
// Without a view there is nothing to be stale.
bool IsStale(const GridState& s)
{
    return s.view && s.view->Revision() != s.shownRevision;
}

HWND HeaderOf(const GridState& s)
{
    return reinterpret_cast<HWND>(SendMessageA(s.list, LVM_GETHEADER, 0, 0));
}

// The header item of a grid column in the window, in the grid window's coordinates.
bool HeaderItemRect(const GridState& s, int column, RECT& rect)
{
    HWND header = HeaderOf(s);
    const int item = column - s.firstColumn + 1;
    if (!header || item < 1 || item > WindowColumns(s) ||
        !SendMessageA(header, HDM_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&rect)))
        return false;
    MapWindowPoints(header, s.self, reinterpret_cast<POINT*>(&rect), 2);
    return true;
}

// The list's sideways scroll position, in pixels of its columns.
int ScrollPosition(const GridState& s)
{
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_POS;
    return GetScrollInfo(s.list, SB_HORZ, &si) ? si.nPos : 0;
}

// The list column (1 on) at the left edge of the view, and how far into it the view begins.
int LeftListColumn(const GridState& s, int& into)
{
    HWND header = HeaderOf(s);
    const int pos = ScrollPosition(s);
    into = 0;
    for (int i = 1; header && i <= WindowColumns(s); ++i) {
        RECT r{};
        if (SendMessageA(header, HDM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r)) && r.right > pos) {
            into = pos - static_cast<int>(r.left);
            return i;
        }
    }
    return WindowColumns(s);
}

// Shows the grid columns from first on in the list, keeping the grid column at the view's
// left edge there (when it is in the new window).
void MoveWindowTo(GridState& s, int first)
{
    first = std::clamp(first, 0, ColumnCount(s) - WindowColumns(s));
    if (first == s.firstColumn || !s.view)
        return;
    int into = 0;
    const int left = GridColumnOf(s, LeftListColumn(s, into));
    SendMessageA(s.list, WM_SETREDRAW, FALSE, 0);
    s.firstColumn = first;
    for (int i = 0; i < WindowColumns(s); ++i) {
        const int c = first + i;
        const std::string label = HeaderLabel(*s.view, c);
        LVCOLUMNA col{};
        col.mask = LVCF_TEXT | LVCF_WIDTH;
        col.cx = ColumnWidth(s, c, label, s.charWidth);
        col.pszText = const_cast<char*>(label.c_str());
        SendMessageA(s.list, LVM_SETCOLUMNA, static_cast<WPARAM>(i + 1), reinterpret_cast<LPARAM>(&col));
    }
    SendMessageA(s.list, WM_SETREDRAW, TRUE, 0);
    RECT item{};
    HWND header = HeaderOf(s);
    const int keep = left - first + 1;
    if (header && keep >= 1 && keep <= WindowColumns(s) &&
        SendMessageA(header, HDM_GETITEMRECT, static_cast<WPARAM>(keep), reinterpret_cast<LPARAM>(&item))) {
        const int dx = static_cast<int>(item.left) + into - ScrollPosition(s);
        if (dx != 0)
            SendMessageA(s.list, LVM_SCROLL, static_cast<WPARAM>(dx), 0);
    }
    InvalidateRect(s.list, nullptr, TRUE);
}

// Moves the window so that the grid column is in it, away from its ends where it can be.
void BringIntoWindow(GridState& s, int column)
{
    const int item = column - s.firstColumn + 1;
    if (item > kWindowMargin && item <= WindowColumns(s) - kWindowMargin)
        return;
    MoveWindowTo(s, column - WindowColumns(s) / 2);
}

// After the user scrolled sideways: near an end of the window, the window moves on.
void FollowScroll(GridState& s)
{
    if (ColumnCount(s) <= WindowColumns(s))
        return;
    int into = 0;
    const int left = LeftListColumn(s, into);
    const bool nearEnd = left > WindowColumns(s) - 2 * kWindowMargin && s.firstColumn + WindowColumns(s) < ColumnCount(s);
    const bool nearStart = left < kWindowMargin && s.firstColumn > 0;
    if (nearEnd || nearStart)  // the left column comes to the middle of the still band
        MoveWindowTo(s, GridColumnOf(s, left) - (WindowColumns(s) - kWindowMargin) / 2 + 1);
}

// Scrolls the list sideways so that the column is in view.
void EnsureColumnVisible(GridState& s, int column)
{
    RECT item;
    RECT client;
    if (!HeaderItemRect(s, column, item) || !GetClientRect(s.list, &client))
        return;
    const int left = static_cast<int>(item.left);
    const int overhang = static_cast<int>(item.right - client.right);
    int dx = 0;
    if (overhang > 0)
        dx = std::min(overhang, left);  // the left edge stays in view first
    if (left < 0)
        dx = left;
    if (dx != 0)
        SendMessageA(s.list, LVM_SCROLL, static_cast<WPARAM>(dx), 0);
}

void MoveCursor(GridState& s, int step)
{
    const int columns = ColumnCount(s);
    if (columns == 0)
        return;
    s.cursor = std::clamp(s.cursor + step, 0, columns - 1);
    BringIntoWindow(s, s.cursor);
    EnsureColumnVisible(s, s.cursor);
    InvalidateRect(s.list, nullptr, FALSE);
}

void NameColumn(GridState& s, int column, const std::string& name)
{
    if (!s.view || column < 0 || column >= ColumnCount(s))
        return;
    s.view->SetColumnName(column, name);
    Refresh(s);
}

// ---- the name picker --------------------------------------------------------------------

void ClosePicker(GridState& s, bool keepFocus)
{
    if (!s.picker)
        return;
    s.picker.reset();
    HWND edit = s.pickerEdit;
    HWND list = s.pickerList;
    s.pickerEdit = nullptr;
    s.pickerList = nullptr;
    const bool hadFocus = GetFocus() == edit || GetFocus() == list;
    if (hadFocus && keepFocus)
        SetFocus(s.list);
    DestroyWindow(edit);
    DestroyWindow(list);
}

void CommitPicker(GridState& s, const std::string& name)
{
    if (!s.picker)
        return;
    const int column = s.picker->Column();
    ClosePicker(s, true);
    NameColumn(s, column, name);
}

// The entry chosen in the picker's list gives its name to the column.
void CommitPickerEntry(GridState& s, int entry)
{
    if (s.picker)
        CommitPicker(s, s.picker->NameOf(entry));
}

// Up and Down in the field walk the list and copy the entry into the field.
void StepPicker(GridState& s, int step)
{
    if (!s.picker)
        return;
    const int from = static_cast<int>(SendMessageA(s.pickerList, LB_GETCURSEL, 0, 0));
    const int entry = s.picker->Step(from < 0 ? NamePicker::kNoEntry : from, step);
    SendMessageA(s.pickerList, LB_SETCURSEL, static_cast<WPARAM>(entry), 0);
    SetWindowTextA(s.pickerEdit, s.picker->NameOf(entry).c_str());
    SendMessageA(s.pickerEdit, EM_SETSEL, 0, -1);
}

// The subclass procedures run inside the controls' window procedures: nothing may leave them.
// A failure (memory) leaves the control as it was.
template <LRESULT (*Handle)(HWND, UINT, WPARAM, LPARAM)>
LRESULT CALLBACK Guarded(HWND window, UINT msg, WPARAM wp, LPARAM lp)
{
    try {
        return Handle(window, msg, wp, lp);
    } catch (...) {
        return 0;
    }
}

LRESULT PickerEditProc(HWND edit, UINT msg, WPARAM wp, LPARAM lp)
{
    GridState* s = StateOfChild(edit);
    if (!s || !s->editProc)
        return DefWindowProcA(edit, msg, wp, lp);
    const WNDPROC base = s->editProc;
    switch (msg) {
    case WM_GETDLGCODE:
        return CallWindowProcA(base, edit, msg, wp, lp) | DLGC_WANTALLKEYS;
    case WM_KEYDOWN:
        switch (wp) {
        case VK_RETURN:
            CommitPicker(*s, WindowTextAnsi(edit));
            return 0;
        case VK_ESCAPE:
        case VK_TAB:
            ClosePicker(*s, true);
            return 0;
        case VK_UP:
            StepPicker(*s, -NamePicker::kLineStep);
            return 0;
        case VK_DOWN:
            StepPicker(*s, NamePicker::kLineStep);
            return 0;
        case VK_PRIOR:
            StepPicker(*s, -NamePicker::kPageStep);
            return 0;
        case VK_NEXT:
            StepPicker(*s, NamePicker::kPageStep);
            return 0;
        default:
            break;
        }
        break;
    case WM_CHAR:
        if (wp == '\r' || wp == '\t' || wp == 0x1B)
            return 0;
        break;
    default:
        break;
    }
    return CallWindowProcA(base, edit, msg, wp, lp);
}

LRESULT PickerListProc(HWND list, UINT msg, WPARAM wp, LPARAM lp)
{
    GridState* s = StateOfChild(list);
    if (!s || !s->pickerListProc)
        return DefWindowProcA(list, msg, wp, lp);
    const WNDPROC base = s->pickerListProc;
    switch (msg) {
    case WM_GETDLGCODE:
        return CallWindowProcA(base, list, msg, wp, lp) | DLGC_WANTALLKEYS;
    case WM_LBUTTONUP: {
        CallWindowProcA(base, list, msg, wp, lp);
        const LRESULT hit = SendMessageA(list, LB_ITEMFROMPOINT, 0, lp);
        if (HIWORD(hit) == 0)  // on an entry
            CommitPickerEntry(*s, static_cast<int>(LOWORD(hit)));
        return 0;
    }
    case WM_KEYDOWN:
        if (wp == VK_RETURN) {
            CommitPickerEntry(*s, static_cast<int>(SendMessageA(list, LB_GETCURSEL, 0, 0)));
            return 0;
        }
        if (wp == VK_ESCAPE || wp == VK_TAB) {
            ClosePicker(*s, true);
            return 0;
        }
        break;
    case WM_CHAR:
        if (wp == '\r' || wp == '\t' || wp == 0x1B)
            return 0;
        break;
    default:
        break;
    }
    return CallWindowProcA(base, list, msg, wp, lp);
}

// The picker's place: under the column's header, inside the grid window.
RECT PickerRect(const GridState& s, int column)
{
    RECT client{};
    GetClientRect(s.self, &client);
    RECT item{};
    if (!HeaderItemRect(s, column, item))
        item = client;
    const int editHeight = 22;
    // Example: the client area is 500 by 300 and the header item runs from 420 to 480 with its
    // bottom at 24. The width is 160, the left edge moves back to 340 so that the picker fits, the
    // top is 24 and the bottom 24 + 22 + 180 = 226. A lower window cuts the list part short.
    const int width = std::min(std::max(kPickerWidth, static_cast<int>(item.right - item.left)),
                               static_cast<int>(client.right));
    const int left = std::clamp(static_cast<int>(item.left), 0, std::max(static_cast<int>(client.right) - width, 0));
    const int top = std::clamp(static_cast<int>(item.bottom), 0, std::max(static_cast<int>(client.bottom) - editHeight, 0));
    const int bottom = std::min(top + editHeight + kPickerListHeight, static_cast<int>(client.bottom));
    return RECT{left, top, left + width, bottom};
}

bool OpenPicker(GridState& s, int column)
{
    if (!s.view || column < 0 || column >= ColumnCount(s))
        return false;
    ClosePicker(s, false);
    auto picker = std::make_unique<NamePicker>(*s.view, column);
    s.cursor = column;
    BringIntoWindow(s, column);
    EnsureColumnVisible(s, column);
    const RECT r = PickerRect(s, column);
    const int editHeight = 22;
    HINSTANCE instance = InstanceOf(s.self);
    UniqueWindow newEdit(CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | ES_AUTOHSCROLL,
                                         r.left, r.top, r.right - r.left, editHeight, s.self,
                                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(kPickerEditId)), instance, nullptr));
    UniqueWindow newList(CreateWindowExA(WS_EX_CLIENTEDGE, "LISTBOX", "",
                                         WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                                         r.left, r.top + editHeight, r.right - r.left, r.bottom - r.top - editHeight, s.self,
                                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(kPickerListId)), instance, nullptr));
    if (!newEdit || !newList)
        return false;
    // every entry or none: an entry the list did not take would shift the ones after it
    for (const std::string& entry : picker->Entries()) {
        const LRESULT added = SendMessageA(newList.Get(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
        if (added == LB_ERR || added == LB_ERRSPACE)
            return false;
    }
    // the grid state owns the two windows from here; ClosePicker destroys them
    HWND edit = s.pickerEdit = newEdit.Release();
    HWND list = s.pickerList = newList.Release();
    s.picker = std::move(picker);
    for (HWND w : {edit, list}) {
        SendMessageA(w, WM_SETFONT, reinterpret_cast<WPARAM>(s.font), FALSE);
        SetWindowPos(w, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    }
    s.editProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Guarded<PickerEditProc>)));
    s.pickerListProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Guarded<PickerListProc>)));

    const int opening = s.picker->Opening();
    SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(opening), 0);
    if (opening > 0)
        SendMessageA(list, LB_SETTOPINDEX, static_cast<WPARAM>(opening), 0);
    SetWindowTextA(edit, s.picker->Current().c_str());
    SetFocus(edit);
    SendMessageA(edit, EM_SETSEL, 0, -1);
    InvalidateRect(s.list, nullptr, FALSE);
    return true;
}

// ---- the list view ----------------------------------------------------------------------

LRESULT ListProc(HWND list, UINT msg, WPARAM wp, LPARAM lp)
{
    GridState* s = StateOfChild(list);
    if (!s || !s->listProc)
        return DefWindowProcA(list, msg, wp, lp);
    const WNDPROC base = s->listProc;
    switch (msg) {
    case WM_GETDLGCODE: {
        const LRESULT code = CallWindowProcA(base, list, msg, wp, lp);
        const MSG* m = reinterpret_cast<const MSG*>(lp);
        if (m && m->message == WM_KEYDOWN && m->wParam == VK_RETURN && ColumnCount(*s) > 0)
            return code | DLGC_WANTMESSAGE;
        return code;
    }
    case WM_KEYDOWN:
        switch (wp) {
        case VK_LEFT:
            MoveCursor(*s, -1);
            return 0;
        case VK_RIGHT:
            MoveCursor(*s, 1);
            return 0;
        case VK_F2:
        case VK_RETURN:
            OpenPicker(*s, s->cursor);
            return 0;
        case VK_DELETE:
            NameColumn(*s, s->cursor, std::string());
            return 0;
        default:
            break;
        }
        break;
    case WM_CHAR:
        if (wp == '\r')
            return 0;
        break;
    case WM_HSCROLL:
    case WM_MOUSEHWHEEL: {
        const LRESULT result = CallWindowProcA(base, list, msg, wp, lp);
        FollowScroll(*s);
        return result;
    }
    default:
        break;
    }
    return CallWindowProcA(base, list, msg, wp, lp);
}

// room counts the terminator: "abcdef" with room 4 is stored as "abc". A null buffer or no room at
// all writes nothing.
void CopyText(char* out, int room, const std::string& text)
{
    if (!out || room <= 0)
        return;
    const std::size_t n = std::min(text.size(), static_cast<std::size_t>(room - 1));
    std::copy(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(n), out);
    out[n] = '\0';
}

std::string ItemText(const GridState& s, int row, int subItem)
{
    if (!s.view)
        return std::string();
    return subItem == 0 ? std::to_string(row) : s.view->CellText(GridColumnOf(s, subItem), row);
}

LRESULT OnCustomDraw(GridState& s, NMLVCUSTOMDRAW& cd)
{
    switch (cd.nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
        if (IsStale(s))
            PostRefresh(s);
        return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT:
        return CDRF_NOTIFYSUBITEMDRAW;
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM: {
        const int column = GridColumnOf(s, cd.iSubItem);
        if (cd.iSubItem == 0)
            cd.clrTextBk = kRowNumberColour;
        else if (column == s.cursor)
            cd.clrTextBk = kCursorColour;
        else
            cd.clrTextBk = s.view ? static_cast<COLORREF>(s.view->Color()) : GetSysColor(COLOR_WINDOW);
        return CDRF_NEWFONT;
    }
    default:
        return CDRF_DODEFAULT;
    }
}

LRESULT OnNotify(GridState& s, NMHDR& hdr)
{
    if (hdr.hwndFrom != s.list)
        return 0;
    switch (hdr.code) {
    case LVN_GETDISPINFOA: {
        auto& di = reinterpret_cast<NMLVDISPINFOA&>(hdr);
        if (di.item.mask & LVIF_TEXT)
            CopyText(di.item.pszText, di.item.cchTextMax, ItemText(s, di.item.iItem, di.item.iSubItem));
        return 0;
    }
    case LVN_GETDISPINFOW: {
        auto& di = reinterpret_cast<NMLVDISPINFOW&>(hdr);
        if ((di.item.mask & LVIF_TEXT) && di.item.pszText && di.item.cchTextMax > 0) {
            const std::string text = ItemText(s, di.item.iItem, di.item.iSubItem);
            const int n = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()),
                                              di.item.pszText, di.item.cchTextMax - 1);
            di.item.pszText[std::max(n, 0)] = L'\0';
        }
        return 0;
    }
    case LVN_COLUMNCLICK: {
        const auto& nm = reinterpret_cast<const NMLISTVIEW&>(hdr);
        if (nm.iSubItem > 0)
            OpenPicker(s, GridColumnOf(s, nm.iSubItem));
        return 0;
    }
    case NM_CLICK:
    case NM_DBLCLK: {
        const auto& nm = reinterpret_cast<const NMITEMACTIVATE&>(hdr);
        if (nm.iSubItem > 0) {
            s.cursor = GridColumnOf(s, nm.iSubItem);
            InvalidateRect(s.list, nullptr, FALSE);
            if (hdr.code == NM_DBLCLK)
                OpenPicker(s, s.cursor);
        }
        return 0;
    }
    case NM_CUSTOMDRAW:
        return OnCustomDraw(s, reinterpret_cast<NMLVCUSTOMDRAW&>(hdr));
    default:
        return 0;
    }
}

bool CreateList(GridState& s, const CREATESTRUCTA& cs)
{
    s.list = CreateWindowExA(WS_EX_CLIENTEDGE, WC_LISTVIEWA, "",
                             WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS | LVS_REPORT |
                                 LVS_OWNERDATA | LVS_SHOWSELALWAYS | LVS_SINGLESEL,
                             0, 0, cs.cx, cs.cy, s.self,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(kListId)), cs.hInstance, nullptr);
    if (!s.list)
        return false;
    SendMessageA(s.list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    s.listProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(s.list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Guarded<ListProc>)));
    // the dialog's tab order goes into the grid window, to its list
    SetWindowLongPtrA(s.self, GWL_EXSTYLE, GetWindowLongPtrA(s.self, GWL_EXSTYLE) | WS_EX_CONTROLPARENT);
    // Makes the first columns, so it needs s.list in place. Until a view is bound the list has
    // only the column of row numbers.
    Refresh(s);
    return true;
}

bool SameText(const char* a, const char* b)
{
    // Window class names do not depend on case, and neither does this comparison.
    return lstrcmpiA(a, b) == 0;
}

// Must hold before StateOf is used on a window from outside: another class may keep something
// quite different in its GWLP_USERDATA.
bool IsGridWindow(HWND window)
{
    char name[64] = {};
    return window && GetClassNameA(window, name, sizeof name) > 0 && SameText(name, kGridWindowClass);
}

LRESULT HandleProgramMessage(GridState& s, UINT msg, WPARAM wp, LPARAM lp)
{
    const int column = static_cast<int>(wp);
    // False without a view as well, so the messages that test it need no check of their own.
    const bool exists = s.view && column >= 0 && column < ColumnCount(s);
    switch (msg) {
    case kGridGetColCount:
        return ColumnCount(s);
    case kGridGetRowCount:
        return s.view ? s.view->RowCount() : 0;
    case kGridSetColumnName:
        if (!exists)
            return FALSE;
        // A null name is taken as the empty one and clears the column's name.
        NameColumn(s, column, lp ? reinterpret_cast<const char*>(lp) : "");
        return TRUE;
    case kGridGetColumnName: {
        if (!exists)
            return -1;
        const std::string name = s.view->ColumnName(column);
        // The caller's buffer must hold 256 bytes. At most 255 are copied before the terminator,
        // and the value returned is limited to match.
        CopyText(reinterpret_cast<char*>(lp), 256, name);
        return static_cast<LRESULT>(std::min<std::size_t>(name.size(), 255));
    }
    case kGridOpenPicker:
        return OpenPicker(s, column) ? TRUE : FALSE;
    case kGridGetCellText: {
        auto* cell = reinterpret_cast<GridCellText*>(lp);
        if (!s.view || !cell)
            return -1;
        const std::string text = s.view->CellText(cell->column, cell->row);
        CopyText(cell->text, cell->room, text);
        // The full length, even if the copy was cut: "abcdef" with room 4 stores "abc" and returns
        // 6, which tells the caller how much room is needed.
        return static_cast<LRESULT>(text.size());
    }
    case kGridGetOfferedName: {
        const std::vector<std::string> names = s.view ? s.view->OfferedNames() : std::vector<std::string>();
        if (wp >= names.size())
            return -1;
        CopyText(reinterpret_cast<char*>(lp), 256, names[wp]);
        return static_cast<LRESULT>(std::min<std::size_t>(names[wp].size(), 255));
    }
    default:
        return 0;
    }
}

LRESULT HandleMessage(GridState& s, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_CREATE:
        return CreateList(s, *reinterpret_cast<const CREATESTRUCTA*>(lp)) ? 0 : -1;
    case WM_SIZE:
        ClosePicker(s, true);
        MoveWindow(s.list, 0, 0, LOWORD(lp), HIWORD(lp), TRUE);
        return 0;
    case WM_SETFOCUS:
        if (!s.picker)
            SetFocus(s.list);
        return 0;
    case WM_SETFONT:
        s.font = reinterpret_cast<HFONT>(wp);
        SendMessageA(s.list, WM_SETFONT, wp, lp);
        s.shownColumns = -1;  // widths follow the font
        Refresh(s);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(s.font);
    case WM_ENABLE:
        EnableWindow(s.list, static_cast<BOOL>(wp));
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_NOTIFYFORMAT:
        return NFR_ANSI;
    case WM_NOTIFY:
        return OnNotify(s, *reinterpret_cast<NMHDR*>(lp));
    case WM_COMMAND:
        if (LOWORD(wp) == kPickerEditId && HIWORD(wp) == EN_KILLFOCUS)
            PostMessageA(s.self, kMsgPickerFocus, 0, 0);
        if (LOWORD(wp) == kPickerListId && HIWORD(wp) == LBN_KILLFOCUS)
            PostMessageA(s.self, kMsgPickerFocus, 0, 0);
        return 0;
    case kMsgPickerFocus: {
        HWND focus = GetFocus();
        if (s.picker && focus != s.pickerEdit && focus != s.pickerList)
            ClosePicker(s, false);
        return 0;
    }
    case kMsgRefresh:
        Refresh(s);
        return 0;
    default:
        if (msg >= kGridGetColCount && msg <= kGridGetOfferedName)
            return HandleProgramMessage(s, msg, wp, lp);
        return DefWindowProcA(s.self, msg, wp, lp);
    }
}

LRESULT CALLBACK GridWindowProc(HWND window, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_NCCREATE) {
        try {
            auto state = std::make_unique<GridState>();
            state->self = window;
            // From here the window owns the state through a raw pointer; WM_NCDESTROY takes it
            // back.
            SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state.release()));
        } catch (...) {  // no memory for the grid: the window is not made (nor its dialog)
            return FALSE;
        }
        return DefWindowProcA(window, msg, wp, lp);
    }
    GridState* s = StateOf(window);
    // Some messages arrive before WM_NCCREATE, so no state is a normal case and gets the default
    // treatment.
    if (!s)
        return DefWindowProcA(window, msg, wp, lp);
    if (msg == WM_NCDESTROY) {
        // The pointer is cleared before the state is freed, so a message sent during the last
        // default call finds no state. The children are already destroyed by now.
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        std::unique_ptr<GridState> owned(s);
        return DefWindowProcA(window, msg, wp, lp);
    }
    try {
        return HandleMessage(*s, msg, wp, lp);
    } catch (...) {  // nothing leaves a window procedure; a failed refresh shows the old rows
        return 0;
    }
}

// The list view's window class comes with the common controls, loaded on first need.
bool LoadCommonControls()
{
    using InitFn = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
    // The library is not freed after success: the list view's window class and code live in it.
    HMODULE comctl = LoadLibraryA("comctl32.dll");
    if (!comctl)
        return false;
    const FARPROC proc = GetProcAddress(comctl, "InitCommonControlsEx");
    if (!proc)
        return true;  // the oldest versions register their classes when loaded
    const auto init = reinterpret_cast<InitFn>(reinterpret_cast<void (*)()>(proc));
    INITCOMMONCONTROLSEX icc{static_cast<DWORD>(sizeof(INITCOMMONCONTROLSEX)), ICC_LISTVIEW_CLASSES};
    return init(&icc) != FALSE;
}

}  // namespace

bool RegisterGridWindowClass(HINSTANCE module)
{
    if (g_registered)
        return true;
    if (!LoadCommonControls())
        return false;
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = GridWindowProc;
    wc.hInstance = module;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
    wc.lpszClassName = kGridWindowClass;
    // A class that is already registered counts as success. GetLastError is read only when the
    // registration has returned 0.
    g_registered = RegisterClassExA(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
    return g_registered;
}

void UnregisterGridWindowClass(HINSTANCE module)
{
    if (!g_registered)
        return;
    // Windows refuses while a window of the class still exists; the flag then stays true and a
    // later call can try again.
    g_registered = !UnregisterClassA(kGridWindowClass, module);
}

void BindGridWindow(HWND control, GridView* view)
{
    if (!IsGridWindow(control))
        return;
    GridState* s = StateOf(control);
    if (!s)
        return;
    ClosePicker(*s, false);
    s->view = view;
    s->shownColumns = -1;
    s->firstColumn = 0;
    s->cursor = 0;
    try {
        Refresh(*s);
    } catch (...) {  // the posted refresh tries again
    }
    PostRefresh(*s);
}

}  // namespace vorlane::win32
