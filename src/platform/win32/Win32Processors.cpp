// The processors of the process's affinity mask, as the Windows back end tells them.
#include <windows.h>

#include "platform/Sys.h"

namespace vorlane::sys {

unsigned UsableProcessors()
{
    DWORD_PTR process = 0, system = 0;
    if (!GetProcessAffinityMask(GetCurrentProcess(), &process, &system) || process == 0)
        return 1;
    unsigned n = 0;
    for (DWORD_PTR m = process; m; m &= m - 1)
        ++n;
    return n;
}

}  // namespace vorlane::sys
