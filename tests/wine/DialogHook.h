// DialogHook: answers, on the test thread, the modal windows that the server opens there.
//
// A thread-local WH_CBT hook sees HCBT_ACTIVATE for every new top-level "#32770" window
// (dialogs and message boxes). The window may not have its texts yet at that moment, so it
// is answered from a thread timer, which the window's own modal loop dispatches once the
// window is ready. The server's message boxes (caption "Vorlane") are recorded and answered
// with OK; every other dialog goes to the dialog handler, or is cancelled when there is none.
// Answers are synchronous: a handler may press buttons that open further windows (a
// validation message box inside a dialog's OK), which the hook answers from their own modal
// loops while the handler waits. A window still open once it was answered is a fault of the
// test: it is reported as a failure and ended, so a test never waits on a window.
#pragma once

#include <windows.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace vorlane::test {

class DialogHook {
public:
    // Answers one dialog: reads and sets its controls and presses the button that closes it.
    using Handler = std::function<void(HWND dialog)>;

    static DialogHook& Instance();

    void Install();  // on the thread that calls the server
    void Uninstall();

    // The handler for every dialog that is not a message box of the server (null: cancel).
    void SetDialogHandler(Handler handler);

    // Texts of the message boxes answered since the last call.
    std::vector<std::string> TakeMessages();
    // How many message boxes were answered so far, and the texts of those after the first n.
    std::size_t MessageCount() const { return m_messages.size(); }
    std::vector<std::string> MessagesAfter(std::size_t n) const;

    // Helpers for handlers.
    static std::string WindowText(HWND window);
    static std::string MessageBoxText(HWND box);
    // The dialog exists and has not ended (EndDialog hides it at once).
    static bool IsOpen(HWND dialog);
    // A click on the dialog's button (or its command when it has no such button), handled
    // when this returns; nothing for a disabled button.
    static void Press(HWND dialog, int buttonId);

private:
    DialogHook() = default;
    static LRESULT CALLBACK HookProc(int code, WPARAM wParam, LPARAM lParam);
    static void CALLBACK TimerProc(HWND, UINT, UINT_PTR, DWORD);
    struct Pending {
        HWND window;
        int waits;  // timer rounds it was not shown yet
    };
    void Schedule(Pending pending);
    void Answer(HWND window);

    HHOOK m_hook = nullptr;
    Handler m_handler;
    UINT_PTR m_timer = 0;
    std::vector<Pending> m_pending;  // activated, not answered yet
    std::set<HWND> m_seen;
    std::vector<std::string> m_messages;  // every message box answered, in order
    std::size_t m_messagesTaken = 0;
};

}  // namespace vorlane::test
