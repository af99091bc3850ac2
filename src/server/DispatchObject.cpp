// The IDispatch adapter: VARIANT arguments in, the member table's invoke, DISP_E_* codes out.
#include "server/DispatchObject.h"

#include <new>
#include <string>
#include <vector>

#include "platform/win32/AnsiText.h"
#include "server/VariantValue.h"

namespace vorlane::server {

namespace {

// Lets COM clients call an automation object by name or DISPID. GetIDsOfNames looks a name up in
// the object's member table, and Invoke passes the DISPID to InvokeMember, which finds the member,
// translates the flags, checks the call's form, converts the arguments, runs the core's Invoke and
// maps its outcome to an HRESULT. Each step can end the call, so a later one may rely on what the
// earlier ones checked. The object lives as long as its reference count, which starts at 1.
constexpr const char kExceptionSource[] = "Vorlane";

// The core's flags for the call, once its named arguments fit the call's form.
HRESULT CoreFlags(WORD flags, const DISPPARAMS& params, unsigned* core)
{
    if (params.cArgs > 0 && !params.rgvarg)
        return E_INVALIDARG;
    if (params.cNamedArgs > 0 && !params.rgdispidNamedArgs)
        return E_INVALIDARG;
    // A put wins over the other flags in the mask. Its new value may be unnamed or carry the one
    // name DISPID_PROPERTYPUT.
    if (flags & DISPATCH_PROPERTYPUT) {
        if (params.cNamedArgs > 1)
            return DISP_E_BADPARAMCOUNT;
        if (params.cNamedArgs == 1 && params.rgdispidNamedArgs[0] != DISPID_PROPERTYPUT)
            return DISP_E_PARAMNOTFOUND;
        *core = kInvokePropertyPut;
        return S_OK;
    }
    *core = 0;
    // Method and get may both be set, as clients that cannot tell the two apart send them
    // together. With none of the three flags *core stays 0, and CheckCallForm is left to judge the
    // call.
    if (flags & DISPATCH_METHOD)
        *core |= kInvokeMethod;
    if (flags & DISPATCH_PROPERTYGET)
        *core |= kInvokePropertyGet;
    if (*core && params.cNamedArgs > 0)
        return DISP_E_NONAMEDARGS;
    return S_OK;
}

HRESULT Refusal(const CallCheck& check)
{
    switch (check.status) {
    case InvokeStatus::UnknownMember: return DISP_E_MEMBERNOTFOUND;
    case InvokeStatus::BadParamCount: return DISP_E_BADPARAMCOUNT;
    case InvokeStatus::TypeMismatch: return DISP_E_TYPEMISMATCH;
    // Any other status lets the call go on.
    default: return S_OK;
    }
}

// Converts the arguments to the types the member declares for the call. Arguments arrive
// last first: declaration argument i is rgvarg[count - 1 - i].
HRESULT CollectArguments(const MemberInfo& member, unsigned flags, const DISPPARAMS& params,
                         std::vector<Value>* args, UINT* argError)
{
    std::size_t declared = 0;
    const VarType* types = ArgumentTypes(member, flags, &declared);
    const UINT count = params.cArgs;
    args->resize(count);
    // With three arguments, i = 0 reads rgvarg[2] and i = 2 reads rgvarg[0]. Arguments beyond the
    // declared ones are not converted and stay default Values.
    for (UINT i = 0; i < count && i < declared; ++i) {
        const UINT slot = count - 1 - i;
        const HRESULT hr = ArgumentToValue(params.rgvarg[slot], types[i], &(*args)[i]);
        if (FAILED(hr)) {
            // COM wants the index within rgvarg, not the declaration position.
            if (argError)
                *argError = slot;
            return hr;
        }
    }
    return S_OK;
}

void FillException(const CString& text, EXCEPINFO* exception)
{
    if (!exception)
        return;
    *exception = EXCEPINFO{};
    // The caller owns the filled structure and frees its strings. wCode stays 0 because only one
    // of wCode and scode may be set.
    exception->scode = E_FAIL;
    // The length leaves out the terminating null: 8 bytes of array, 7 characters.
    exception->bstrSource = win32::NewBstr(kExceptionSource, sizeof kExceptionSource - 1);
    exception->bstrDescription = win32::NewBstr(text.str());
}

HRESULT ReportOutcome(const InvokeOutcome& outcome, unsigned flags, UINT argCount, VARIANT* result,
                      EXCEPINFO* exception, UINT* argError)
{
    switch (outcome.status) {
    case InvokeStatus::Ok:
        // A put has no value to return, so *result stays as Invoke initialised it.
        if (result && !(flags & kInvokePropertyPut))
            return ValueToVariant(outcome.result, result);
        return S_OK;
    case InvokeStatus::UnknownMember:
        return DISP_E_MEMBERNOTFOUND;
    case InvokeStatus::BadParamCount:
        return DISP_E_BADPARAMCOUNT;
    case InvokeStatus::TypeMismatch:
        // The core counts arguments in declaration order, so the index is turned round: argument 0
        // of 3 is reported as 2. An index outside the call's arguments, such as -1, leaves
        // *argError untouched.
        if (argError && outcome.argIndex >= 0 && static_cast<UINT>(outcome.argIndex) < argCount)
            *argError = argCount - 1 - static_cast<UINT>(outcome.argIndex);
        return DISP_E_TYPEMISMATCH;
    case InvokeStatus::Exception:
        FillException(outcome.exceptionText, exception);
        return DISP_E_EXCEPTION;
    }
    // Reached only by a status that none of the cases names.
    return E_UNEXPECTED;
}

// Member names are ASCII; a name with any other character names no member.
bool AsciiName(const wchar_t* name, std::string* out)
{
    // On false, *out may hold the characters before the offending one, so it must not be used.
    for (const wchar_t* p = name; *p; ++p) {
        if (*p > 0x7F)
            return false;
        out->push_back(static_cast<char>(*p));
    }
    return true;
}

}  // namespace

DispatchObject::DispatchObject(const ServerClass& cls, std::unique_ptr<AutomationObject> object)
    : m_class(cls), m_object(std::move(object))
{
}

DispatchObject::~DispatchObject() = default;

HRESULT STDMETHODCALLTYPE DispatchObject::QueryInterface(REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    // The class's own interface is a dispinterface, so the plain IDispatch pointer serves for it
    // as well.
    if (!IsEqualIID(riid, IID_IUnknown) && !IsEqualIID(riid, IID_IDispatch) &&
        !IsEqualIID(riid, m_class.iid))
        return E_NOINTERFACE;
    *ppv = static_cast<IDispatch*>(this);
    AddRef();
    return S_OK;
}

ULONG STDMETHODCALLTYPE DispatchObject::AddRef()
{
    return static_cast<ULONG>(InterlockedIncrement(&m_refs));
}

ULONG STDMETHODCALLTYPE DispatchObject::Release()
{
    // The result is kept in a local because m_refs is gone once the object is deleted. Only the
    // thread that brings the count to 0 sees 0, so the delete runs once.
    const LONG refs = InterlockedDecrement(&m_refs);
    if (refs == 0) {
        try {
            delete this;  // the automation object goes with it and drops the module lock
        } catch (...) {
        }
    }
    return static_cast<ULONG>(refs);
}

HRESULT STDMETHODCALLTYPE DispatchObject::GetTypeInfoCount(UINT* count)
{
    if (!count)
        return E_INVALIDARG;
    *count = 0;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE DispatchObject::GetTypeInfo(UINT, LCID, ITypeInfo** info)
{
    if (!info)
        return E_INVALIDARG;
    *info = nullptr;
    // GetTypeInfoCount reports 0, so no index is valid.
    return DISP_E_BADINDEX;
}

HRESULT STDMETHODCALLTYPE DispatchObject::GetIDsOfNames(REFIID riid, LPOLESTR* names,
                                                        UINT count, LCID, DISPID* ids)
{
    try {
        if (!IsEqualIID(riid, IID_NULL))
            return DISP_E_UNKNOWNINTERFACE;
        if (!names || !ids || count == 0 || !names[0])
            return E_INVALIDARG;
        // Every slot is filled before the lookup, so a failed call leaves no id unset.
        for (UINT i = 0; i < count; ++i)
            ids[i] = DISPID_UNKNOWN;
        std::string name;
        const MemberInfo* member =
            AsciiName(names[0], &name) ? FindMember(m_object->GetMemberTable(), name.c_str())
                                       : nullptr;
        if (!member)
            return DISP_E_UNKNOWNNAME;
        ids[0] = member->dispid;
        // A member name followed by two parameter names gives its DISPID, then DISPID_UNKNOWN
        // twice, with the error code.
        return count == 1 ? S_OK : DISP_E_UNKNOWNNAME;  // no member has named parameters
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_UNEXPECTED;
    }
}

HRESULT STDMETHODCALLTYPE DispatchObject::Invoke(DISPID id, REFIID riid, LCID, WORD flags,
                                                 DISPPARAMS* params, VARIANT* result,
                                                 EXCEPINFO* exception, UINT* argError)
{
    try {
        if (!IsEqualIID(riid, IID_NULL))
            return DISP_E_UNKNOWNINTERFACE;
        if (!params)
            return E_INVALIDARG;
        // Done before anything can fail in the member call, so the caller can clear the result
        // after an error too. VariantInit does not free what the VARIANT held.
        if (result)
            VariantInit(result);
        return InvokeMember(id, flags, *params, result, exception, argError);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_UNEXPECTED;
    }
}

HRESULT DispatchObject::InvokeMember(DISPID id, WORD flags, const DISPPARAMS& params,
                                     VARIANT* result, EXCEPINFO* exception, UINT* argError)
{
    // Looked up anew on each call, since clients may pass a DISPID they never asked GetIDsOfNames
    // for.
    const MemberInfo* member = FindMember(m_object->GetMemberTable(), static_cast<long>(id));
    if (!member)
        return DISP_E_MEMBERNOTFOUND;
    unsigned core = 0;
    HRESULT hr = CoreFlags(flags, params, &core);
    if (FAILED(hr))
        return hr;
    // the core judges the call's form and count before anything is converted
    hr = Refusal(CheckCallForm(*member, IsWritable(*member), core, params.cArgs));
    if (FAILED(hr))
        return hr;
    std::vector<Value> args;
    // Must follow CoreFlags, which has refused a null rgvarg with a count above 0; the slots are
    // read here without a further check.
    hr = CollectArguments(*member, core, params, &args, argError);
    if (FAILED(hr))
        return hr;
    // The qualifier is needed: inside this class a plain Invoke would name the IDispatch method.
    const InvokeOutcome outcome = vorlane::Invoke(*m_object, *member, core, args);
    return ReportOutcome(outcome, core, params.cArgs, result, exception, argError);
}

}  // namespace vorlane::server
