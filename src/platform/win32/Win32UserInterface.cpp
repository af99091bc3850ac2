// Message boxes, the counted wait cursor and the module's string resources.
#include <windows.h>

#include <map>
#include <string>

#include "platform/Sys.h"
#include "platform/win32/Module.h"

namespace vorlane::sys {

namespace {

constexpr const char kCaption[] = "Vorlane";

// The wait cursor is counted per thread (each host thread may be an apartment of its own,
// and a cursor is a thread's): the first begin shows it, the last end restores the cursor
// that was there before.
thread_local int t_waitDepth = 0;
thread_local HCURSOR t_restoreCursor = nullptr;

// Texts loaded once and kept, so the pointers handed out stay valid; the host's apartments
// share them under one lock.
SRWLOCK g_stringLock = SRWLOCK_INIT;

std::map<unsigned, std::string>& StringCache()
{
    static std::map<unsigned, std::string> cache;
    return cache;
}

std::string ReadStringResource(unsigned id)
{
    char buffer[1024];
    const int n = LoadStringA(win32::ModuleInstance(), id, buffer, sizeof buffer);
    return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
}

}  // namespace

int ShowMessage(const char* text, unsigned type)
{
    return MessageBoxA(nullptr, text ? text : "", kCaption, type | MB_TASKMODAL | MB_SETFOREGROUND);
}

void BeginWaitCursor()
{
    HCURSOR wait = LoadCursor(nullptr, IDC_WAIT);
    HCURSOR previous = SetCursor(wait);
    if (t_waitDepth++ == 0)
        t_restoreCursor = previous;
}

void EndWaitCursor()
{
    if (t_waitDepth == 0)
        return;
    if (--t_waitDepth == 0)
        SetCursor(t_restoreCursor);
}

const char* LoadResourceString(unsigned id)
{
    struct Locked {
        Locked() { AcquireSRWLockExclusive(&g_stringLock); }
        ~Locked() { ReleaseSRWLockExclusive(&g_stringLock); }
    } locked;
    std::map<unsigned, std::string>& cache = StringCache();
    auto it = cache.find(id);
    if (it == cache.end())
        it = cache.emplace(id, ReadStringResource(id)).first;
    return it->second.c_str();
}

}  // namespace vorlane::sys
