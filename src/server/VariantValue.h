// Conversion between automation VARIANTs and the core's portable values.
#pragma once

#include <windows.h>
#include <oleauto.h>

#include "platform/Value.h"

namespace vorlane::server {

// A VARIANT cleared when it goes out of scope.
struct ScopedVariant {
    VARIANT v;
    ScopedVariant() { VariantInit(&v); }
    ScopedVariant(const ScopedVariant&) = delete;
    ScopedVariant& operator=(const ScopedVariant&) = delete;
    ~ScopedVariant() { VariantClear(&v); }
};

// One argument to the declared type: a by-reference argument is followed, the rest is
// coerced with VariantChangeType; strings go to the ANSI code page, and a null BSTR or
// VT_NULL gives the null string. Returns DISP_E_TYPEMISMATCH or DISP_E_OVERFLOW when the
// argument cannot be coerced, DISP_E_PARAMNOTOPTIONAL for a missing argument.
HRESULT ArgumentToValue(const VARIANT& arg, VarType type, Value* out);

// A result as VT_BOOL, VT_I2, VT_I4, VT_R8, VT_BSTR or VT_EMPTY; out must be initialised.
HRESULT ValueToVariant(const Value& value, VARIANT* out);

}  // namespace vorlane::server
