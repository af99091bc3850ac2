// The Windows clipboard with plain global blocks, owned by a transient window of a system class.
//
// Nothing on the clipboard may lead back into this module, because the host may unload it
// while the data is still there to paste: the blocks are rendered at once (no delayed
// rendering, no data object of ours), and the owner window belongs to the system's "STATIC"
// class, so its window procedure is the system's. The window lives for one open-close
// session and is destroyed at close; the data stays on the clipboard.
#include <windows.h>

#undef RegisterClipboardFormat  // the seam's function below, not the system's A/W macro

#include "platform/Sys.h"
#include "platform/win32/SeamHandles.h"
#include "platform/win32/UniqueHandle.h"

namespace vorlane::sys {

namespace {

// How long ClipboardOpen waits while another program holds the clipboard.
constexpr int kOpenTries = 50;
constexpr DWORD kOpenPauseMs = 20;

// The owner window of the open session. Only one thread can hold the clipboard open, so
// one slot is enough; ClipboardClose destroys it only on the thread that made it.
HWND g_owner = nullptr;

HWND CreateOwnerWindow()
{
    return CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr,
                           nullptr);
}

}  // namespace

unsigned RegisterClipboardFormat(const char* name)
{
    return name ? ::RegisterClipboardFormatA(name) : 0;
}

bool ClipboardOpen()
{
    win32::UniqueWindow owner(CreateOwnerWindow());
    for (int i = 0; i < kOpenTries; ++i) {
        if (OpenClipboard(owner.Get())) {
            g_owner = owner.Release();
            return true;
        }
        Sleep(kOpenPauseMs);
    }
    return false;
}

void ClipboardEmpty()
{
    EmptyClipboard();
}

bool ClipboardSet(unsigned format, MemHandle block)
{
    return SetClipboardData(format, win32::SystemBlock(block)) != nullptr;
}

MemHandle ClipboardGet(unsigned format)
{
    return win32::SeamBlock(GetClipboardData(format));
}

void ClipboardClose()
{
    CloseClipboard();
    if (g_owner && GetWindowThreadProcessId(g_owner, nullptr) == GetCurrentThreadId()) {
        DestroyWindow(g_owner);
        g_owner = nullptr;
    }
}

}  // namespace vorlane::sys
