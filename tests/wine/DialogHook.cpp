// The CBT hook of the Wine test host: message boxes recorded and answered, dialogs handed on.
#include "tests/wine/DialogHook.h"

#include <gtest/gtest.h>

#include <exception>
#include <utility>

namespace vorlane::test {

namespace {

// Answers the modal windows that the server opens on the test thread while a test is inside a
// call. HookProc notices a dialog at its first activation, Schedule queues it behind one timer,
// and TimerProc hands it to Answer once it is visible. Message boxes are recorded and confirmed
// there, other dialogs go to the handler. The state has no lock, because hook, timer and handler
// run on the installing thread.
constexpr const char kMessageBoxCaption[] = "Vorlane";
constexpr int kMessageBoxTextId = 0xFFFF;  // the static control that holds a message box's text
constexpr UINT kAnswerDelayMs = 10;
constexpr int kMaxShowWaits = 1000;  // 10 s

bool IsDialogWindow(HWND window)
{
    char cls[16] = {};
    GetClassNameA(window, cls, sizeof cls);
    return std::string(cls) == "#32770";
}

// Returning FALSE ends the enumeration, so the first static control with text wins; statics
// without text, such as an icon's, are passed over.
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

DialogHook& DialogHook::Instance()
{
    static DialogHook hook;
    return hook;
}

void DialogHook::Install()
{
    // A second Install keeps the existing hook, so one Uninstall is enough.
    if (!m_hook)
        m_hook = SetWindowsHookExA(WH_CBT, HookProc, nullptr, GetCurrentThreadId());
}

void DialogHook::Uninstall()
{
    if (m_hook)
        UnhookWindowsHookEx(m_hook);
    m_hook = nullptr;
}

void DialogHook::SetDialogHandler(Handler handler)
{
    m_handler = std::move(handler);
}

std::vector<std::string> DialogHook::TakeMessages()
{
    std::vector<std::string> taken = MessagesAfter(m_messagesTaken);
    // m_messages is never shortened; only this index moves, so counts from MessageCount stay
    // usable with MessagesAfter.
    m_messagesTaken = m_messages.size();
    return taken;
}

std::vector<std::string> DialogHook::MessagesAfter(std::size_t n) const
{
    if (n >= m_messages.size())
        return {};
    return std::vector<std::string>(m_messages.begin() + static_cast<std::ptrdiff_t>(n), m_messages.end());
}

std::string DialogHook::WindowText(HWND window)
{
    const int n = GetWindowTextLengthA(window);
    if (n <= 0)
        return {};
    std::string text(static_cast<std::size_t>(n) + 1, '\0');
    const int got = GetWindowTextA(window, text.data(), n + 1);
    // The reported length may exceed the text that is copied; the resize also cuts off the
    // terminator.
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

bool DialogHook::IsOpen(HWND dialog)
{
    return dialog && IsWindow(dialog) && IsWindowVisible(dialog);
}

void DialogHook::Press(HWND dialog, int buttonId)
{
    HWND button = GetDlgItem(dialog, buttonId);
    if (!button) {
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(buttonId, BN_CLICKED), 0);
        return;
    }
    if (IsWindowEnabled(button))
        SendMessageA(button, BM_CLICK, 0, 0);
}

LRESULT CALLBACK DialogHook::HookProc(int code, WPARAM wParam, LPARAM lParam)
{
    DialogHook& self = Instance();
    HWND window = reinterpret_cast<HWND>(wParam);
    // A dialog is activated again whenever focus returns to it; m_seen lets only the first
    // activation schedule it. HCBT_DESTROYWND forgets the handle because Windows may reuse it for
    // a later window.
    if (code == HCBT_ACTIVATE && IsDialogWindow(window) && self.m_seen.insert(window).second)
        self.Schedule({window, 0});
    else if (code == HCBT_DESTROYWND)
        self.m_seen.erase(window);
    return CallNextHookEx(self.m_hook, code, wParam, lParam);
}

void DialogHook::Schedule(Pending pending)
{
    m_pending.push_back(pending);
    if (!m_timer)
        m_timer = SetTimer(nullptr, 0, kAnswerDelayMs, TimerProc);
}

// A window is answered once it is shown: a dialog whose initialisation took a while is
// activated before its modal loop shows it, and that loop dispatches a due timer first.
// Windows that open while one is being answered start the timer anew; their own modal
// loops dispatch it, inside the answer that opened them.
void CALLBACK DialogHook::TimerProc(HWND, UINT, UINT_PTR, DWORD)
{
    DialogHook& self = Instance();
    // SetTimer repeats until it is killed, and m_timer must be 0 before the loop so that Schedule
    // starts a new timer for windows that open meanwhile.
    KillTimer(nullptr, self.m_timer);
    self.m_timer = 0;
    // The list is taken out first, since Schedule appends to m_pending during the loop.
    for (Pending pending : std::exchange(self.m_pending, {})) {
        if (!IsWindow(pending.window))
            continue;
        if (IsWindowVisible(pending.window)) {
            self.Answer(pending.window);
        } else if (++pending.waits < kMaxShowWaits) {
            self.Schedule(pending);
        } else {
            ADD_FAILURE() << "the window \"" << WindowText(pending.window) << "\" was never shown";
            EndDialog(pending.window, IDCANCEL);
        }
    }
}

void DialogHook::Answer(HWND window)
{
    const std::string caption = WindowText(window);
    if (caption == kMessageBoxCaption) {
        m_messages.push_back(MessageBoxText(window));
        Press(window, IDOK);
    } else if (m_handler) {
        const Handler handler = m_handler;  // a nested answer may replace it
        // An exception must not travel through the system's window procedure frames, so it becomes
        // a test failure here.
        try {
            handler(window);
        } catch (const std::exception& e) {
            ADD_FAILURE() << "answering \"" << caption << "\": " << e.what();
        } catch (...) {
            ADD_FAILURE() << "answering \"" << caption << "\": an exception";
        }
    } else {
        Press(window, IDCANCEL);
    }
    // Also reached after a handler threw, so that window is ended as well.
    if (IsOpen(window)) {
        ADD_FAILURE() << "the window \"" << caption << "\" stayed open after it was answered";
        EndDialog(window, IDCANCEL);
    }
}

}  // namespace vorlane::test
