// The module whose resources the back end loads: the DLL when it runs as the server.
#pragma once

#include <windows.h>

namespace vorlane::win32 {

// Set once by the DLL's entry point; an executable's own module until then.
void SetModuleInstance(HINSTANCE instance);
HINSTANCE ModuleInstance();

}  // namespace vorlane::win32
