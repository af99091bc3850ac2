// Module start and stop: Windows Sockets, and the control containment of the dialogs.
#include <winsock2.h>
#include <windows.h>

#include "platform/Sys.h"
#include "platform/win32/GridWindow.h"
#include "platform/win32/Module.h"

namespace vorlane::sys {

namespace {
int g_socketStarts = 0;  // successful start-ups not yet paired with a clean-up
}

bool StartSockets()
{
    WSADATA data{};
    if (WSAStartup(MAKEWORD(2, 2), &data) != 0)
        return false;
    ++g_socketStarts;
    return true;
}

void StopSockets()
{
    if (g_socketStarts == 0)
        return;
    --g_socketStarts;
    WSACleanup();
}

// The paste dialogs' templates place the grid window at control 8006: its class is the
// module's own, registered once here at start-up (outside the loader lock). Should that fail,
// no paste dialog can be created: DoModal gives -1 and the import returns FALSE.
void EnableControlContainer()
{
    win32::RegisterGridWindowClass(win32::ModuleInstance());
}

}  // namespace vorlane::sys
