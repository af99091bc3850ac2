// The Wine test host's dialog user: reads and sets the real controls as a user's input would.
#include "tests/wine/WineDialogUser.h"

#include <algorithm>

#include <commctrl.h>

#include <string>

#include "dialogs/DialogIds.h"
#include "platform/win32/GridWindow.h"
#include "tests/wine/DialogHook.h"

namespace vorlane::test {

namespace {

constexpr int kGridId = IDC_GRID;
constexpr int kNameRoom = 256;          // the grid's name messages copy at most this much
constexpr int kMaxPumpedMessages = 10000;

struct TemplateCaption {
    unsigned id;
    const char* caption;
};

constexpr TemplateCaption kTemplates[] = {
    {IDD_DATA_NAME, "输入参数"},
    {IDD_CURVE_PASTE, "粘贴 ASCII 曲线数据"},
    {IDD_DISCRETE_PASTE, "粘贴 ASCII 离散数据"},
    {IDD_TEXT_PASTE, "粘贴 ASCII 文本数据"},
};

bool IsClass(HWND window, const char* name)
{
    char cls[32] = {};
    GetClassNameA(window, cls, sizeof cls);
    return lstrcmpiA(cls, name) == 0;
}

// Where typing goes: an edit box itself, a combo box's edit part (null for a drop-down list).
HWND TypingTarget(HWND control)
{
    if (!IsClass(control, "ComboBox"))
        return control;
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    return GetComboBoxInfo(control, &info) ? info.hwndItem : nullptr;
}

// Handles what the thread's queue holds now: posted follow-ups of a click, repaints.
void PumpMessages()
{
    MSG msg;
    for (int i = 0; i < kMaxPumpedMessages && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

}  // namespace

unsigned TemplateOfCaption(const std::string& caption)
{
    for (const TemplateCaption& t : kTemplates) {
        if (caption == t.caption)
            return t.id;
    }
    return 0;
}

WineDialogUser::WineDialogUser(HWND dialog, unsigned templateId, std::size_t messagesAtOpen)
    : m_dialog(dialog), m_templateId(templateId), m_messagesAtOpen(messagesAtOpen)
{
}

bool WineDialogUser::IsOpen()
{
    return DialogHook::IsOpen(m_dialog);
}

HWND WineDialogUser::Item(int id) const
{
    return DialogHook::IsOpen(m_dialog) ? GetDlgItem(m_dialog, id) : nullptr;
}

HWND WineDialogUser::Grid() const
{
    return Item(kGridId);
}

std::string WineDialogUser::Text(int id)
{
    HWND control = Item(id);
    return control ? DialogHook::WindowText(control) : std::string();
}

// Typing replaces the selection, the whole old text, and stops at the control's limit,
// where setting the window text would not.
void WineDialogUser::Type(int id, const std::string& text)
{
    HWND control = Item(id);
    if (!control)
        return;
    HWND target = TypingTarget(control);
    if (!target) {
        SetWindowTextA(control, text.c_str());
        return;
    }
    SetFocus(target);
    SendMessageA(target, EM_SETSEL, 0, -1);
    SendMessageA(target, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
}

int WineDialogUser::Check(int id)
{
    HWND control = Item(id);
    return control ? static_cast<int>(SendMessageA(control, BM_GETCHECK, 0, 0)) : 0;
}

// Clicks the box until it shows the state (a three-state box may take two clicks).
void WineDialogUser::SetCheck(int id, int state)
{
    HWND control = Item(id);
    if (!control || !IsWindowEnabled(control))
        return;
    for (int clicks = 0; clicks < 3 && Check(id) != state; ++clicks)
        SendMessageA(control, BM_CLICK, 0, 0);
}

int WineDialogUser::GridRows()
{
    HWND grid = Grid();
    return grid ? static_cast<int>(SendMessageA(grid, win32::kGridGetRowCount, 0, 0)) : 0;
}

int WineDialogUser::GridColumns()
{
    HWND grid = Grid();
    return grid ? static_cast<int>(SendMessageA(grid, win32::kGridGetColCount, 0, 0)) : 0;
}

std::string WineDialogUser::CellText(int column, int row)
{
    HWND grid = Grid();
    if (!grid)
        return {};
    win32::GridCellText cell{column, row, nullptr, 0};
    const LRESULT length = SendMessageA(grid, win32::kGridGetCellText, 0, reinterpret_cast<LPARAM>(&cell));
    if (length <= 0)
        return {};
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    cell.text = text.data();
    cell.room = static_cast<int>(text.size());
    SendMessageA(grid, win32::kGridGetCellText, 0, reinterpret_cast<LPARAM>(&cell));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

std::string WineDialogUser::ColumnName(int column)
{
    HWND grid = Grid();
    char name[kNameRoom] = {};
    if (!grid || SendMessageA(grid, win32::kGridGetColumnName, static_cast<WPARAM>(column),
                              reinterpret_cast<LPARAM>(name)) < 0)
        return {};
    return name;
}

std::vector<std::string> WineDialogUser::OfferedNames()
{
    std::vector<std::string> names;
    HWND grid = Grid();
    if (!grid)
        return names;
    for (WPARAM i = 0;; ++i) {
        char name[kNameRoom] = {};
        if (SendMessageA(grid, win32::kGridGetOfferedName, i, reinterpret_cast<LPARAM>(name)) < 0)
            break;
        names.push_back(name);
    }
    return names;
}

void WineDialogUser::NameColumn(int column, const std::string& name)
{
    if (HWND grid = Grid())
        SendMessageA(grid, win32::kGridSetColumnName, static_cast<WPARAM>(column),
                     reinterpret_cast<LPARAM>(name.c_str()));
}

namespace {

// A left click at a point of a window's client area: button down, button up.
void Click(HWND window, POINT at)
{
    const LPARAM where = MAKELPARAM(at.x, at.y);
    SendMessageA(window, WM_MOUSEMOVE, 0, where);
    SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, where);
    SendMessageA(window, WM_LBUTTONUP, 0, where);
}

POINT Centre(const RECT& r)
{
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

}  // namespace

bool WineDialogUser::ClickColumnHeader(int column)
{
    HWND grid = Grid();
    HWND list = grid ? FindWindowExA(grid, nullptr, WC_LISTVIEWA, nullptr) : nullptr;
    HWND header = list ? reinterpret_cast<HWND>(SendMessageA(list, LVM_GETHEADER, 0, 0)) : nullptr;
    RECT item{};
    // the grid's first list column holds the row numbers
    if (!header || !SendMessageA(header, HDM_GETITEMRECT, static_cast<WPARAM>(column + 1), reinterpret_cast<LPARAM>(&item)))
        return false;
    Click(header, Centre(item));
    PumpMessages();
    return true;
}

namespace {

HWND ListOf(HWND grid)
{
    return grid ? FindWindowExA(grid, nullptr, WC_LISTVIEWA, nullptr) : nullptr;
}

HWND HeaderOf(HWND list)
{
    return list ? reinterpret_cast<HWND>(SendMessageA(list, LVM_GETHEADER, 0, 0)) : nullptr;
}

}  // namespace

std::vector<std::string> WineDialogUser::HeaderTexts()
{
    HWND header = HeaderOf(ListOf(Grid()));
    std::vector<std::string> texts;
    const int items = header ? static_cast<int>(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
    for (int i = 0; i < items; ++i) {
        char text[264] = "";
        HDITEMA item{};
        item.mask = HDI_TEXT;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        SendMessageA(header, HDM_GETITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        texts.push_back(text);
    }
    return texts;
}

bool WineDialogUser::ClickHeaderReading(const std::string& text)
{
    const std::vector<std::string> texts = HeaderTexts();
    const auto it = std::find(texts.begin(), texts.end(), text);
    HWND list = ListOf(Grid());
    HWND header = HeaderOf(list);
    RECT item{};
    if (it == texts.end() || !header ||
        !SendMessageA(header, HDM_GETITEMRECT, static_cast<WPARAM>(it - texts.begin()), reinterpret_cast<LPARAM>(&item)))
        return false;
    SendMessageA(list, LVM_SCROLL, static_cast<WPARAM>(item.left - GetScrollPos(list, SB_HORZ)), 0);  // into view
    PumpMessages();
    SendMessageA(header, HDM_GETITEMRECT, static_cast<WPARAM>(it - texts.begin()), reinterpret_cast<LPARAM>(&item));
    Click(header, Centre(item));
    PumpMessages();
    return true;
}

void WineDialogUser::PressGridKey(WPARAM key)
{
    HWND list = ListOf(Grid());
    SetFocus(list);
    Key(list, WM_KEYDOWN, key);
    PumpMessages();
}

void WineDialogUser::ScrollGrid(WPARAM code)
{
    SendMessageA(ListOf(Grid()), WM_HSCROLL, MAKEWPARAM(code, 0), 0);
    PumpMessages();
}

HWND WineDialogUser::PickerChild(const char* className) const
{
    HWND grid = Grid();
    return grid ? FindWindowExA(grid, nullptr, className, nullptr) : nullptr;
}

bool WineDialogUser::PickerIsOpen()
{
    return PickerChild("LISTBOX") != nullptr;
}

std::string WineDialogUser::PickerText()
{
    HWND edit = PickerChild("EDIT");
    return edit ? DialogHook::WindowText(edit) : std::string();
}

bool WineDialogUser::ClickPickerEntry(const std::string& text)
{
    HWND list = PickerChild("LISTBOX");
    if (!list)
        return false;
    const LRESULT index = SendMessageA(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                       reinterpret_cast<LPARAM>(text.c_str()));
    if (index == LB_ERR)
        return false;
    SendMessageA(list, LB_SETTOPINDEX, static_cast<WPARAM>(index), 0);  // scrolled to it
    RECT item{};
    if (SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)) == LB_ERR)
        return false;
    Click(list, Centre(item));
    PumpMessages();
    return true;
}

void WineDialogUser::Key(HWND target, UINT message, WPARAM code)
{
    MSG msg{};
    msg.hwnd = target;
    msg.message = message;
    msg.wParam = code;
    msg.lParam = 1;  // one stroke
    if (!IsDialogMessageA(m_dialog, &msg))
        DispatchMessageA(&msg);
}

void WineDialogUser::TypeIntoPicker(const std::string& text)
{
    HWND edit = PickerChild("EDIT");
    if (!edit)
        return;
    for (const char c : text)
        Key(edit, WM_CHAR, static_cast<unsigned char>(c));
    Key(edit, WM_KEYDOWN, VK_RETURN);
    PumpMessages();
}

// The click is handled when it returns, a validation message box answered inside it; what
// the dialog posted on the way is handled before the script goes on.
void WineDialogUser::Press(int id)
{
    if (!IsOpen())
        return;
    DialogHook::Press(m_dialog, id);
    PumpMessages();
}

std::vector<std::string> WineDialogUser::Messages()
{
    return DialogHook::Instance().MessagesAfter(m_messagesAtOpen);
}

}  // namespace vorlane::test
