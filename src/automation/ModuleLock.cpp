// The module lock count that live objects and LockServer raise and drop.
#include "automation/AutomationObject.h"

#include <atomic>

namespace vorlane {

namespace {
std::atomic<long> g_lockCount{0};
}

void AfxOleLockApp() { ++g_lockCount; }
void AfxOleUnlockApp() { --g_lockCount; }
long ModuleLockCount() { return g_lockCount.load(); }

}  // namespace vorlane
