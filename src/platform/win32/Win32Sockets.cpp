// Module start and stop: Windows Sockets, and the control containment of the dialogs.
#include <winsock2.h>
#include <windows.h>

#include "platform/Sys.h"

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

// The grid's window class is registered with the dialogs; nothing is needed before that.
void EnableControlContainer() {}

}  // namespace vorlane::sys
