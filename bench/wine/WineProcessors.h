// The affinity mask of a Wine benchmark program: one processor ("1") or every one ("all").
#pragma once

#include <windows.h>

#include <cstring>

namespace vorlane::bench {

// Keeps the process (and every thread it starts) on the processor it runs on, for "1";
// gives the processors of the process's mask.
inline int SetProcessors(const char* cpus)
{
    DWORD_PTR process = 0, system = 0;
    if (!GetProcessAffinityMask(GetCurrentProcess(), &process, &system))
        return 0;
    if (std::strcmp(cpus, "1") == 0) {
        DWORD_PTR one = DWORD_PTR(1) << (GetCurrentProcessorNumber() % (8 * sizeof(DWORD_PTR)));
        if (!(process & one))
            one = process & (~process + 1);  // the lowest of the mask
        if (SetProcessAffinityMask(GetCurrentProcess(), one))
            process = one;
    }
    int n = 0;
    for (DWORD_PTR m = process; m; m &= m - 1)
        ++n;
    return n;
}

}  // namespace vorlane::bench
