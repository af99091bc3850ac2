// Self-registration: each class as an in-process automation server, for the machine or for
// the current user.
#pragma once

#include <windows.h>

namespace vorlane::server {

// Where the classes are registered: HKEY_LOCAL_MACHINE\Software\Classes for every user of the
// machine (administrators only), HKEY_CURRENT_USER\Software\Classes for the user alone. The
// system merges both into HKEY_CLASSES_ROOT, the user's entries first, so the two may stand
// side by side; each is written and removed on its own.
enum class RegistrationScope { Machine, User };

// Writes every class's keys; on any failure puts back every value and key as they were before
// (an earlier registration stays intact) and returns SELFREG_E_CLASS.
HRESULT RegisterServer(HMODULE module, RegistrationScope scope);

// Removes exactly what RegisterServer writes in that scope (keys only once nothing else is
// left in them). The ProgID keys, which both registry views share, stay while the other
// bitness's build still registers the class in the same scope.
HRESULT UnregisterServer(RegistrationScope scope);

// The scope a DllInstall command line names: "user" (any case) the current user, an empty or
// absent one the machine. False for any other.
bool ScopeOfCommandLine(const wchar_t* commandLine, RegistrationScope* scope);

}  // namespace vorlane::server
