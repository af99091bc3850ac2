// DispatchObject: the COM face of one automation object (IUnknown, IDispatch, its dispinterface).
#pragma once

#include <windows.h>
#include <oaidl.h>

#include <memory>

#include "automation/AutomationObject.h"
#include "server/ServerClasses.h"

namespace vorlane::server {

class DispatchObject final : public IDispatch {
public:
    // Takes the object; the reference count starts at 1, owned by the caller.
    DispatchObject(const ServerClass& cls, std::unique_ptr<AutomationObject> object);
    DispatchObject(const DispatchObject&) = delete;
    DispatchObject& operator=(const DispatchObject&) = delete;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // IDispatch: no type information; names and DISPIDs come from the member table.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID lcid, ITypeInfo** info) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count,
                                            LCID lcid, DISPID* ids) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID riid, LCID lcid, WORD flags,
                                     DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception,
                                     UINT* argError) override;

private:
    ~DispatchObject();

    HRESULT InvokeMember(DISPID id, WORD flags, const DISPPARAMS& params, VARIANT* result,
                         EXCEPINFO* exception, UINT* argError);

    const ServerClass& m_class;
    std::unique_ptr<AutomationObject> m_object;
    LONG m_refs = 1;
};

}  // namespace vorlane::server
