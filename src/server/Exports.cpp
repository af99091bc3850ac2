// The DLL's entry point and exports: class objects, unloading, registration for the machine
// (DllRegisterServer, DllUnregisterServer) and for the machine or the current user
// (DllInstall, what `regsvr32 /n /i:user` and `regsvr32 /u /n /i:user` call).
//
// DllMain keeps the module handle and, when the DLL is unloaded, removes the grid's window
// class; nothing else runs under the loader lock. The application starts on the first
// DllGetClassObject or registration call and is not stopped at DLL_PROCESS_DETACH (see
// ServerModule.h).
//
// The window class: Windows does not remove a DLL's classes when it unloads, and a class left
// behind names a window procedure in code that is gone (a DLL loaded again at the same
// address would find it registered and take it for its own). UnregisterClass loads nothing
// and waits on nothing, and user32, which the DLL imports, is still loaded at its detach; no
// grid window outlives a call, since every dialog is modal. At process exit (reserved not
// null) nothing is done: the system removes the classes with the process.
#include <windows.h>
#include <olectl.h>

#include "automation/AutomationObject.h"
#include "platform/win32/GridWindow.h"
#include "platform/win32/Module.h"
#include "server/ClassFactory.h"
#include "server/Registration.h"
#include "server/ServerModule.h"

using namespace vorlane;

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved)
{
    if (reason == DLL_PROCESS_ATTACH)
        win32::SetModuleInstance(instance);
    if (reason == DLL_PROCESS_DETACH && !reserved)
        win32::UnregisterGridWindowClass(instance);
    return TRUE;
}

STDAPI DllCanUnloadNow()
{
    try {
        if (ModuleLockCount() != 0 || server::FactoryReferences() != 0)
            return S_FALSE;
        return S_OK;
    } catch (...) {
        return S_FALSE;
    }
}

STDAPI DllGetClassObject(REFCLSID clsid, REFIID riid, LPVOID* ppv)
{
    try {
        if (!ppv)
            return E_POINTER;
        *ppv = nullptr;
        if (!server::StartModule())
            return CLASS_E_CLASSNOTAVAILABLE;
        server::ClassFactory* factory = server::FindClassFactory(clsid);
        if (!factory)
            return CLASS_E_CLASSNOTAVAILABLE;
        return factory->QueryInterface(riid, ppv);
    } catch (...) {
        return E_UNEXPECTED;
    }
}

STDAPI DllRegisterServer()
{
    try {
        if (!server::StartModule())
            return SELFREG_E_CLASS;
        return server::RegisterServer(win32::ModuleInstance(), server::RegistrationScope::Machine);
    } catch (...) {
        return SELFREG_E_CLASS;
    }
}

STDAPI DllUnregisterServer()
{
    try {
        return server::UnregisterServer(server::RegistrationScope::Machine);
    } catch (...) {
        return SELFREG_E_CLASS;
    }
}

// install TRUE registers, FALSE unregisters, in the scope the command line names ("user",
// or none for the machine); another command line is refused with E_INVALIDARG.
STDAPI DllInstall(BOOL install, PCWSTR commandLine)
{
    try {
        server::RegistrationScope scope{};
        if (!server::ScopeOfCommandLine(commandLine, &scope))
            return E_INVALIDARG;
        if (!install)
            return server::UnregisterServer(scope);
        if (!server::StartModule())
            return SELFREG_E_CLASS;
        return server::RegisterServer(win32::ModuleInstance(), scope);
    } catch (...) {
        return SELFREG_E_CLASS;
    }
}
