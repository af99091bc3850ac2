// DialogHook: answers, on the test thread, the modal windows that the server opens there.
//
// A thread-local WH_CBT hook sees HCBT_ACTIVATE for every new top-level "#32770" window
// (dialogs and message boxes). The window may not have its texts yet at that moment, so it
// is answered from a thread timer, which the dialog's own modal loop dispatches once the
// window is ready. Handlers are registered by window caption; the server's
// message boxes (caption "Vorlane") are recorded and answered with OK. A dialog that no
// handler knows is recorded and cancelled, so a test never waits on a window.
#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace vorlane::test {

class DialogHook {
public:
    // Answers one dialog: sets its controls and posts the button that closes it.
    using Handler = std::function<void(HWND dialog)>;

    static DialogHook& Instance();

    void Install();  // on the thread that calls the server
    void Uninstall();

    // The handler for windows with this caption, replacing an earlier one.
    void SetHandler(const std::string& caption, Handler handler);
    void RemoveHandler(const std::string& caption);

    // Texts of the message boxes answered since the last call.
    std::vector<std::string> TakeMessages();
    // Captions of the dialogs that no handler knew (each was cancelled).
    std::vector<std::string> TakeUnknownDialogs();

    // Helpers for handlers.
    static std::string WindowText(HWND window);
    static std::string MessageBoxText(HWND box);
    static void Press(HWND dialog, int buttonId);

private:
    DialogHook();
    static LRESULT CALLBACK HookProc(int code, WPARAM wParam, LPARAM lParam);
    static void CALLBACK TimerProc(HWND, UINT, UINT_PTR, DWORD);
    void Answer(HWND window);


    HHOOK m_hook = nullptr;
    std::map<std::string, Handler> m_handlers;
    UINT_PTR m_timer = 0;
    std::vector<HWND> m_pending;  // activated, not answered yet
    std::set<HWND> m_seen;
    std::vector<std::string> m_messages;
    std::vector<std::string> m_unknown;
};

}  // namespace vorlane::test
