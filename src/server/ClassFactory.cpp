// The class factories: create the automation object behind a DispatchObject, lock the server.
#include "server/ClassFactory.h"

#include <memory>
#include <new>

#include "server/DispatchObject.h"
#include "server/ServerModule.h"

namespace vorlane::server {

namespace {

// Answers for the module's classes with static factories, one per entry of kServerClasses.
// FindClassFactory picks a factory by CLSID, and its CreateInstance builds the automation object
// and wraps it in a DispatchObject, which then owns it. AddRef and Release only move the
// module-wide count that DllCanUnloadNow checks. Entry i here must belong to class i there, since
// the lookup uses one index for both tables.
ClassFactory g_factories[] = {
    ClassFactory(kServerClasses[0]), ClassFactory(kServerClasses[1]),
    ClassFactory(kServerClasses[2]), ClassFactory(kServerClasses[3]),
    ClassFactory(kServerClasses[4]), ClassFactory(kServerClasses[5]),
    ClassFactory(kServerClasses[6]), ClassFactory(kServerClasses[7]),
};
static_assert(sizeof g_factories / sizeof g_factories[0] == kServerClassCount,
              "one factory per server class");

}  // namespace

ClassFactory* FindClassFactory(REFCLSID clsid)
{
    for (std::size_t i = 0; i < kServerClassCount; ++i) {
        if (IsEqualCLSID(kServerClasses[i].clsid, clsid))
            return &g_factories[i];
    }
    return nullptr;
}

HRESULT STDMETHODCALLTYPE ClassFactory::QueryInterface(REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    if (!IsEqualIID(riid, IID_IUnknown) && !IsEqualIID(riid, IID_IClassFactory))
        return E_NOINTERFACE;
    *ppv = static_cast<IClassFactory*>(this);
    AddRef();
    return S_OK;
}

// The factories are static: their references only count towards the module's unloading.
ULONG STDMETHODCALLTYPE ClassFactory::AddRef()
{
    AddFactoryReference();
    // A fixed figure, as no count is kept per factory; Release likewise gives 1 and never 0, since
    // nothing is destroyed.
    return 2;
}

ULONG STDMETHODCALLTYPE ClassFactory::Release()
{
    ReleaseFactoryReference();
    return 1;
}

HRESULT STDMETHODCALLTYPE ClassFactory::CreateInstance(IUnknown* outer, REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    if (outer)
        return CLASS_E_NOAGGREGATION;
    try {
        std::unique_ptr<AutomationObject> object = m_automation.create();
        if (!object)
            return E_OUTOFMEMORY;
        DispatchObject* com = new DispatchObject(m_class, std::move(object));
        const HRESULT hr = com->QueryInterface(riid, ppv);
        com->Release();  // on failure this deletes the object again
        return hr;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_UNEXPECTED;
    }
}

HRESULT STDMETHODCALLTYPE ClassFactory::LockServer(BOOL lock)
{
    if (lock)
        AfxOleLockApp();
    else
        AfxOleUnlockApp();
    return S_OK;
}

}  // namespace vorlane::server
