// The test side of the dispatch conversation.
#include "tests/wine/ComCall.h"

#include <cstdio>

#include "platform/win32/AnsiText.h"

namespace vorlane::test {

namespace {

// Turns a test's call into a raw IDispatch call and its answer back into an InvokeOutcome.
// InvokeWithValues converts each Value with VariantOf, translates the call kinds to DISPATCH_
// bits, invokes, and passes the HRESULT through OutcomeOf; only S_OK also carries a result, read
// by ValueOf. The VARIANTs and the exception strings belong to the caller of Invoke, so they are
// freed after their contents have been converted.
WORD DispatchFlags(unsigned flags)
{
    WORD out = 0;
    if (flags & kInvokeMethod)
        out |= DISPATCH_METHOD;
    if (flags & kInvokePropertyGet)
        out |= DISPATCH_PROPERTYGET;
    if (flags & kInvokePropertyPut)
        out |= DISPATCH_PROPERTYPUT;
    return out;
}

InvokeOutcome WithStatus(InvokeStatus status)
{
    InvokeOutcome out;
    out.status = status;
    return out;
}

}  // namespace

HRESULT IdOfName(IDispatch* dispatch, const char* name, DISPID* id)
{
    std::wstring wide = win32::ToWide(name ? name : "");
    LPOLESTR names[] = {wide.data()};
    return dispatch->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, id);
}

VARIANT VariantOf(const Value& value)
{
    VARIANT v;
    VariantInit(&v);
    switch (value.Type()) {
    case VarType::Empty: break;
    case VarType::Bool: V_VT(&v) = VT_BOOL; V_BOOL(&v) = value.AsBool() ? VARIANT_TRUE : VARIANT_FALSE; break;
    case VarType::Short: V_VT(&v) = VT_I2; V_I2(&v) = value.AsShort(); break;
    case VarType::Long: V_VT(&v) = VT_I4; V_I4(&v) = value.AsLong(); break;
    case VarType::Double: V_VT(&v) = VT_R8; V_R8(&v) = value.AsDouble(); break;
    case VarType::String:
        V_VT(&v) = VT_BSTR;
        V_BSTR(&v) = value.IsNullString() ? nullptr : win32::NewBstr(value.Str());
        break;
    case VarType::Path:
        V_VT(&v) = VT_BSTR;
        V_BSTR(&v) = value.IsNullString() ? nullptr : win32::NewBstrFromUtf8(value.Str());
        break;
    }
    return v;
}

Value ValueOf(const VARIANT& v)
{
    switch (V_VT(&v)) {
    case VT_BOOL: return Value::Bool(V_BOOL(&v) != VARIANT_FALSE);
    case VT_I2: return Value::Short(V_I2(&v));
    case VT_I4: return Value::Long(V_I4(&v));
    case VT_R8: return Value::Double(V_R8(&v));
    case VT_BSTR:
        return V_BSTR(&v) ? Value::String(win32::BstrToAnsi(V_BSTR(&v))) : Value::String(nullptr);
    default: return Value();
    }
}

InvokeOutcome OutcomeOf(HRESULT hr, const EXCEPINFO* exception, UINT argError, UINT argCount)
{
    switch (hr) {
    case S_OK: return WithStatus(InvokeStatus::Ok);
    case DISP_E_MEMBERNOTFOUND:
    case DISP_E_UNKNOWNNAME: return WithStatus(InvokeStatus::UnknownMember);
    case DISP_E_BADPARAMCOUNT:
    case DISP_E_PARAMNOTOPTIONAL: return WithStatus(InvokeStatus::BadParamCount);
    case DISP_E_TYPEMISMATCH:
    case DISP_E_OVERFLOW: {
        InvokeOutcome out = WithStatus(InvokeStatus::TypeMismatch);
        // Invoke counts from the last argument: of 3 arguments, argError 0 is index 2. The initial
        // value of -1 as a UINT fails the comparison, so an unreported argument leaves argIndex
        // untouched.
        if (argError < argCount)
            out.argIndex = static_cast<int>(argCount - 1 - argError);
        return out;
    }
    case DISP_E_EXCEPTION: {
        InvokeOutcome out = WithStatus(InvokeStatus::Exception);
        if (exception && exception->bstrDescription)
            out.exceptionText = win32::BstrToAnsi(exception->bstrDescription);
        return out;
    }
    default: break;
    }
    // Any other code, success codes besides S_OK included, becomes an exception with the code as
    // its text, such as HRESULT 0x80004005 for E_FAIL.
    char text[48];
    std::snprintf(text, sizeof text, "HRESULT 0x%08lX", static_cast<unsigned long>(hr));
    InvokeOutcome out = WithStatus(InvokeStatus::Exception);
    out.exceptionText = text;
    return out;
}

InvokeOutcome InvokeWithValues(IDispatch* dispatch, long dispid, unsigned flags,
                               const std::vector<Value>& args)
{
    // DISPPARAMS takes the arguments last first: (file, name) is stored as name, file.
    std::vector<VARIANT> reversed;
    for (auto it = args.rbegin(); it != args.rend(); ++it)
        reversed.push_back(VariantOf(*it));
    // params keeps only a pointer to this, so it has to live until Invoke returns.
    DISPID putId = DISPID_PROPERTYPUT;
    DISPPARAMS params{};
    params.cArgs = static_cast<UINT>(reversed.size());
    params.rgvarg = reversed.empty() ? nullptr : reversed.data();
    if (flags & kInvokePropertyPut) {
        params.cNamedArgs = 1;
        params.rgdispidNamedArgs = &putId;
    }
    VARIANT result;
    VariantInit(&result);
    EXCEPINFO exception{};
    UINT argError = static_cast<UINT>(-1);
    const HRESULT hr = dispatch->Invoke(dispid, IID_NULL, LOCALE_USER_DEFAULT,
                                        DispatchFlags(flags), &params, &result, &exception,
                                        &argError);
    InvokeOutcome out = OutcomeOf(hr, &exception, argError, params.cArgs);
    if (hr == S_OK)
        out.result = ValueOf(result);
    VariantClear(&result);
    SysFreeString(exception.bstrSource);
    SysFreeString(exception.bstrDescription);
    SysFreeString(exception.bstrHelpFile);
    for (VARIANT& v : reversed)
        VariantClear(&v);
    return out;
}

}  // namespace vorlane::test
