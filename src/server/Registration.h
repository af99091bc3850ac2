// Self-registration: each class as an in-process automation server under HKEY_CLASSES_ROOT.
#pragma once

#include <windows.h>

namespace vorlane::server {

// Writes every class's keys; on any failure puts back every value and key as they were before
// (an earlier registration stays intact) and returns SELFREG_E_CLASS.
HRESULT RegisterServer(HMODULE module);

// Removes exactly what RegisterServer writes (keys only once nothing else is left in them).
// The ProgID keys, which both registry views share, stay while the other bitness's build
// still registers the class.
HRESULT UnregisterServer();

}  // namespace vorlane::server
