// Member tables and the portable invoke: how a host's call by name or DISPID reaches a handler.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/Value.h"
#include "platform/CString.h"

namespace vorlane {

class AutomationObject;

enum class MemberKind { Method, Property };

// What the caller asks for; a host may send Method and PropertyGet together.
enum InvokeFlags : unsigned {
    kInvokeMethod = 1,
    kInvokePropertyGet = 2,
    kInvokePropertyPut = 4,
};

struct MemberInfo {
    const char* name;
    long dispid;             // 1-based position in the table
    MemberKind kind;
    int paramCount;          // methods only
    VarType params[2];
    VarType result;          // the method's result, or the property's type
    Value (*get)(AutomationObject& self, const Value* args);  // method body or property read
    void (*put)(AutomationObject& self, const Value& value);  // property write
};

struct MemberTable {
    const MemberInfo* members;
    std::size_t count;
};

enum class InvokeStatus {
    Ok,
    UnknownMember,     // DISP_E_MEMBERNOTFOUND
    BadParamCount,     // DISP_E_BADPARAMCOUNT
    TypeMismatch,      // DISP_E_TYPEMISMATCH (argIndex says which)
    Exception,         // DISP_E_EXCEPTION (exceptionText says what)
};

struct InvokeOutcome {
    InvokeStatus status = InvokeStatus::Ok;
    Value result;
    int argIndex = -1;
    CString exceptionText;
};

// Case-insensitive name lookup; null when the class has no such member.
const MemberInfo* FindMember(const MemberTable& table, const char* name);
const MemberInfo* FindMember(const MemberTable& table, long dispid);

// Runs the member with arguments in declaration order (already of the declared types).
// Never throws: a framework exception raised inside becomes InvokeStatus::Exception.
InvokeOutcome Invoke(AutomationObject& self, const MemberInfo& member, unsigned flags,
                     const std::vector<Value>& args);

}  // namespace vorlane
