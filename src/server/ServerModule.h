// The module's start and stop around the application object, and the count of factory references.
#pragma once

namespace vorlane::server {

// Runs the application's start-up once, before the first object or registration is served,
// never under the loader lock. False when the start-up failed; it is not tried again.
//
// The application is not stopped when the DLL is unloaded: its stop only cleans up Windows
// Sockets, which must not be done under the loader lock (DllMain), and DllCanUnloadNow's
// S_OK does not mean the DLL goes (a host may ask for objects again). The system releases
// the sockets start-up with the process.
bool StartModule();

// References that hosts hold on class factories; the module is unloadable only at zero.
void AddFactoryReference();
void ReleaseFactoryReference();
long FactoryReferences();

}  // namespace vorlane::server
