// The CBT hook of the Wine test host and its handlers by caption.
#include "tests/wine/DialogHook.h"

#include <utility>

namespace vorlane::test {

namespace {

constexpr const char kMessageBoxCaption[] = "Vorlane";
constexpr int kMessageBoxTextId = 0xFFFF;  // the static control that holds a message box's text
constexpr UINT kAnswerDelayMs = 10;

bool IsDialogWindow(HWND window)
{
    char cls[16] = {};
    GetClassNameA(window, cls, sizeof cls);
    return std::string(cls) == "#32770";
}

BOOL CALLBACK FindStaticText(HWND child, LPARAM out)
{
    char cls[16] = {};
    GetClassNameA(child, cls, sizeof cls);
    if (CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, cls, -1, "Static", -1) != CSTR_EQUAL)
        return TRUE;
    std::string text = DialogHook::WindowText(child);
    if (text.empty())
        return TRUE;
    *reinterpret_cast<std::string*>(out) = text;
    return FALSE;
}

}  // namespace

DialogHook::DialogHook()
{
    m_handlers[kMessageBoxCaption] = [this](HWND box) {
        m_messages.push_back(MessageBoxText(box));
        Press(box, IDOK);
    };
}

DialogHook& DialogHook::Instance()
{
    static DialogHook hook;
    return hook;
}

void DialogHook::Install()
{
    if (!m_hook)
        m_hook = SetWindowsHookExA(WH_CBT, HookProc, nullptr, GetCurrentThreadId());
}

void DialogHook::Uninstall()
{
    if (m_hook)
        UnhookWindowsHookEx(m_hook);
    m_hook = nullptr;
}

void DialogHook::SetHandler(const std::string& caption, Handler handler)
{
    m_handlers[caption] = std::move(handler);
}

void DialogHook::RemoveHandler(const std::string& caption)
{
    m_handlers.erase(caption);
}

std::vector<std::string> DialogHook::TakeMessages()
{
    return std::exchange(m_messages, {});
}

std::vector<std::string> DialogHook::TakeUnknownDialogs()
{
    return std::exchange(m_unknown, {});
}

std::string DialogHook::WindowText(HWND window)
{
    const int n = GetWindowTextLengthA(window);
    if (n <= 0)
        return {};
    std::string text(static_cast<std::size_t>(n) + 1, '\0');
    const int got = GetWindowTextA(window, text.data(), n + 1);
    text.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    return text;
}

std::string DialogHook::MessageBoxText(HWND box)
{
    if (HWND text = GetDlgItem(box, kMessageBoxTextId))
        return WindowText(text);
    std::string found;
    EnumChildWindows(box, FindStaticText, reinterpret_cast<LPARAM>(&found));
    return found;
}

void DialogHook::Press(HWND dialog, int buttonId)
{
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(buttonId, BN_CLICKED), 0);
}

LRESULT CALLBACK DialogHook::HookProc(int code, WPARAM wParam, LPARAM lParam)
{
    DialogHook& self = Instance();
    HWND window = reinterpret_cast<HWND>(wParam);
    if (code == HCBT_ACTIVATE && IsDialogWindow(window) && self.m_seen.insert(window).second) {
        self.m_pending.push_back(window);
        if (!self.m_timer)
            self.m_timer = SetTimer(nullptr, 0, kAnswerDelayMs, TimerProc);
    } else if (code == HCBT_DESTROYWND) {
        self.m_seen.erase(window);
    }
    return CallNextHookEx(self.m_hook, code, wParam, lParam);
}

void CALLBACK DialogHook::TimerProc(HWND, UINT, UINT_PTR, DWORD)
{
    DialogHook& self = Instance();
    KillTimer(nullptr, self.m_timer);
    self.m_timer = 0;
    for (HWND window : std::exchange(self.m_pending, {})) {
        if (IsWindow(window))
            self.Answer(window);
    }
}

void DialogHook::Answer(HWND window)
{
    const std::string caption = WindowText(window);
    auto it = m_handlers.find(caption);
    if (it == m_handlers.end()) {
        m_unknown.push_back(caption);
        Press(window, IDCANCEL);
        return;
    }
    it->second(window);
}

}  // namespace vorlane::test
