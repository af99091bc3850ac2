// The module handle the back end uses for its resources.
#include "platform/win32/Module.h"

namespace vorlane::win32 {

namespace {
HINSTANCE g_instance = nullptr;
}

void SetModuleInstance(HINSTANCE instance)
{
    g_instance = instance;
}

HINSTANCE ModuleInstance()
{
    return g_instance ? g_instance : GetModuleHandleA(nullptr);
}

}  // namespace vorlane::win32
