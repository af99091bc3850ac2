// Self-registration: each class as an in-process automation server under HKEY_CLASSES_ROOT.
#pragma once

#include <windows.h>

namespace vorlane::server {

// Writes every class's keys; on any failure removes what it wrote and returns SELFREG_E_CLASS.
HRESULT RegisterServer(HMODULE module);

// Removes exactly what RegisterServer writes (keys only once nothing else is left in them).
HRESULT UnregisterServer();

}  // namespace vorlane::server
