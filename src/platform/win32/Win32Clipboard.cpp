// The Windows clipboard with plain global blocks, owned by a transient window of a system class.
//
// Nothing on the clipboard may lead back into this module, because the host may unload it
// while the data is still there to paste: the blocks are rendered at once (no delayed
// rendering, no data object of ours), and the owner window belongs to the system's "STATIC"
// class, so its window procedure is the system's. The window lives for one open-close
// session and is destroyed at close; the data stays on the clipboard.
//
// Each host thread may be an apartment of its own that calls the server while another one
// does, so the owner window of an open session belongs to the thread that opened it.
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

// The owner window of this thread's open session; ClipboardClose destroys it.
thread_local HWND t_owner = nullptr;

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
            t_owner = owner.Release();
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

std::uint32_t ClipboardClose()
{
    CloseClipboard();
    // The number once the system added its derived formats; still ours while the owner is
    // (another program's content starts with its own EmptyClipboard, which makes it owner).
    const DWORD sequence = GetClipboardSequenceNumber();
    const bool ours = t_owner && GetClipboardOwner() == t_owner;
    if (t_owner) {
        DestroyWindow(t_owner);
        t_owner = nullptr;
    }
    return ours ? sequence : 0;
}

std::uint32_t ClipboardSequence()
{
    return GetClipboardSequenceNumber();
}

}  // namespace vorlane::sys
