// ClassFactory: one per server class, a static object whose references keep the module loaded.
#pragma once

#include <windows.h>
#include <unknwn.h>

#include "server/PairedClasses.h"

namespace vorlane::server {

class ClassFactory final : public IClassFactory {
public:
    explicit constexpr ClassFactory(const ServerClass& cls) : m_class(cls), m_automation(AutomationClassOf(cls)) {}

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // IClassFactory
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override;
    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override;

private:
    const ServerClass& m_class;
    const ClassInfo& m_automation;
};

// The factory of the class with that CLSID; null for a CLSID of no class of this module.
ClassFactory* FindClassFactory(REFCLSID clsid);

}  // namespace vorlane::server
