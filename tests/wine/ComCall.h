// Calls through IDispatch as a host makes them: Value to VARIANT, HRESULT to the outcome.
#pragma once

#include <windows.h>
#include <oaidl.h>

#include <vector>

#include "automation/Dispatch.h"

namespace vorlane::test {

// The DISPID of a member name; the HRESULT of GetIDsOfNames.
HRESULT IdOfName(IDispatch* dispatch, const char* name, DISPID* id);

// Invokes with arguments in declaration order; a put goes as the named DISPID_PROPERTYPUT.
InvokeOutcome InvokeWithValues(IDispatch* dispatch, long dispid, unsigned flags,
                               const std::vector<Value>& args);

// The outcome of a failed or successful Invoke; argError counts from the last argument.
InvokeOutcome OutcomeOf(HRESULT hr, const EXCEPINFO* exception, UINT argError, UINT argCount);

// VARIANT <-> Value for the types the server passes.
VARIANT VariantOf(const Value& value);  // the caller clears it
Value ValueOf(const VARIANT& v);

}  // namespace vorlane::test
