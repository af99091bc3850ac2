// Module start-up: the application object's InitInstance, run once; the count of factory references.
#include "server/ServerModule.h"

#include <windows.h>

#include "automation/ImportServerApp.h"

namespace vorlane::server {

namespace {

enum class ModuleState { NotStarted, Running, Failed };

// Constant-initialised, so it is usable before any constructor has run.
SRWLOCK g_lock = SRWLOCK_INIT;
ModuleState g_state = ModuleState::NotStarted;
LONG g_factoryReferences = 0;

class ExclusiveLock {
public:
    ExclusiveLock() { AcquireSRWLockExclusive(&g_lock); }
    ExclusiveLock(const ExclusiveLock&) = delete;
    ExclusiveLock& operator=(const ExclusiveLock&) = delete;
    ~ExclusiveLock() { ReleaseSRWLockExclusive(&g_lock); }
};

}  // namespace

bool StartModule()
{
    ExclusiveLock lock;
    if (g_state == ModuleState::NotStarted)
        g_state = TheApp().InitInstance() ? ModuleState::Running : ModuleState::Failed;
    return g_state == ModuleState::Running;
}

void AddFactoryReference()
{
    InterlockedIncrement(&g_factoryReferences);
}

void ReleaseFactoryReference()
{
    InterlockedDecrement(&g_factoryReferences);
}

long FactoryReferences()
{
    return InterlockedCompareExchange(&g_factoryReferences, 0, 0);
}

}  // namespace vorlane::server
