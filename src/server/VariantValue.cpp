// VARIANT to Value and back, with the system's coercion rules.
#include "server/VariantValue.h"

#include "platform/win32/AnsiText.h"

namespace vorlane::server {

namespace {

VARTYPE VariantTypeOf(VarType type)
{
    switch (type) {
    case VarType::Bool: return VT_BOOL;
    case VarType::Short: return VT_I2;
    case VarType::Long: return VT_I4;
    case VarType::Double: return VT_R8;
    case VarType::String:
    case VarType::Path: return VT_BSTR;
    case VarType::Empty: break;
    }
    return VT_EMPTY;
}

bool IsMissing(const VARIANT& v)
{
    return V_VT(&v) == VT_ERROR && V_ERROR(&v) == DISP_E_PARAMNOTFOUND;
}

// A BSTR that is allocated but has no characters is not null here; it takes the normal path.
bool IsNullString(const VARIANT& v)
{
    return V_VT(&v) == VT_NULL || (V_VT(&v) == VT_BSTR && V_BSTR(&v) == nullptr);
}

Value FromCoerced(const VARIANT& v, VarType type)
{
    switch (type) {
    case VarType::Bool: return Value::Bool(V_BOOL(&v) != VARIANT_FALSE);
    case VarType::Short: return Value::Short(V_I2(&v));
    case VarType::Long: return Value::Long(V_I4(&v));
    case VarType::Double: return Value::Double(V_R8(&v));
    case VarType::String: {
        bool inexact = false;
        Value text = Value::String(win32::BstrToAnsi(V_BSTR(&v), &inexact));
        return inexact ? text.MarkInexact() : text;
    }
    case VarType::Path: return Value::Path(win32::BstrToUtf8(V_BSTR(&v)));
    case VarType::Empty: break;
    }
    return Value();
}

}  // namespace

HRESULT ArgumentToValue(const VARIANT& arg, VarType type, Value* out)
{
    ScopedVariant direct;
    const VARIANT* v = &arg;
    if (V_VT(&arg) & VT_BYREF) {
        const HRESULT hr = VariantCopyInd(&direct.v, const_cast<VARIANT*>(&arg));
        if (FAILED(hr))
            return DISP_E_TYPEMISMATCH;
        v = &direct.v;
    }
    if (IsMissing(*v))
        return DISP_E_PARAMNOTOPTIONAL;
    if ((type == VarType::String || type == VarType::Path) && IsNullString(*v)) {
        *out = type == VarType::Path ? Value::Path(nullptr) : Value::String(nullptr);
        return S_OK;
    }
    if (type == VarType::Empty) {
        *out = Value();
        return S_OK;
    }
    ScopedVariant coerced;
    const HRESULT hr = VariantChangeType(&coerced.v, const_cast<VARIANT*>(v), 0, VariantTypeOf(type));
    if (FAILED(hr))
        return hr == DISP_E_OVERFLOW ? DISP_E_OVERFLOW : DISP_E_TYPEMISMATCH;
    *out = FromCoerced(coerced.v, type);
    return S_OK;
}

HRESULT ValueToVariant(const Value& value, VARIANT* out)
{
    switch (value.Type()) {
    case VarType::Empty:
        V_VT(out) = VT_EMPTY;
        return S_OK;
    case VarType::Bool:
        V_VT(out) = VT_BOOL;
        V_BOOL(out) = value.AsBool() ? VARIANT_TRUE : VARIANT_FALSE;
        return S_OK;
    case VarType::Short:
        V_VT(out) = VT_I2;
        V_I2(out) = value.AsShort();
        return S_OK;
    case VarType::Long:
        V_VT(out) = VT_I4;
        V_I4(out) = value.AsLong();
        return S_OK;
    case VarType::Double:
        V_VT(out) = VT_R8;
        V_R8(out) = value.AsDouble();
        return S_OK;
    case VarType::String:
    case VarType::Path: {
        const bool path = value.Type() == VarType::Path;
        BSTR s = value.IsNullString() ? nullptr
                 : path              ? win32::NewBstrFromUtf8(value.Str())
                                     : win32::NewBstr(value.Str());
        if (!value.IsNullString() && !s)
            return E_OUTOFMEMORY;
        V_VT(out) = VT_BSTR;
        V_BSTR(out) = s;
        return S_OK;
    }
    }
    return E_UNEXPECTED;
}

}  // namespace vorlane::server
