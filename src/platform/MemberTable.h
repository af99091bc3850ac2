// Member tables: the members an object answers by name or DISPID, the one check of a call's
// form and arguments, and the invoke that never throws.
//
// The automation classes and the grid each declare one table of Member<Self>. A host's call
// by DISPID or name is looked up here, checked here (kind against the call's flags, argument
// count, argument types) and run here; the COM adapter only converts VARIANTs to the types
// ArgumentTypes gives and maps the outcome to DISP_E_* codes.
#pragma once

#include <cstddef>
#include <exception>
#include <vector>

#include "platform/CString.h"
#include "platform/Exceptions.h"
#include "platform/Value.h"

namespace vorlane {

enum class MemberKind { Method, Property };

// What the caller asks for; a host may send Method and PropertyGet together.
enum InvokeFlags : unsigned {
    kInvokeMethod = 1,
    kInvokePropertyGet = 2,
    kInvokePropertyPut = 4,
};

enum class InvokeStatus {
    Ok,
    UnknownMember,     // DISP_E_MEMBERNOTFOUND: no such member, or not callable that way
    BadParamCount,     // DISP_E_BADPARAMCOUNT
    TypeMismatch,      // DISP_E_TYPEMISMATCH (argIndex says which)
    Exception,         // DISP_E_EXCEPTION (exceptionText says what)
};

// How a member is called.
struct MemberShape {
    const char* name;
    long dispid;             // 1-based position in the table
    MemberKind kind;
    int paramCount;          // methods only
    VarType params[3];
    VarType result;          // the method's result, or the property's type
};

template <class Self>
struct Member : MemberShape {
    Value (*get)(Self& self, const Value* args);  // method body or property read
    void (*put)(Self& self, const Value& value);  // property write; null when read-only
};

template <class Self>
struct MemberTable {
    const Member<Self>* members;
    std::size_t count;
};

struct CallCheck {
    InvokeStatus status = InvokeStatus::Ok;
    int argIndex = -1;  // the argument of the wrong type
};

// The call's form: the flags against the member's kind (a write only to a writable
// property) and the count of arguments. Types are not looked at.
CallCheck CheckCallForm(const MemberShape& m, bool writable, unsigned flags, std::size_t count);
// The whole check: the form, then each argument's type against the declared one.
CallCheck CheckCall(const MemberShape& m, bool writable, unsigned flags, const Value* args, std::size_t count);
CallCheck CheckCall(const MemberShape& m, bool writable, unsigned flags, const VarType* types, std::size_t count);

// The types of the arguments a call of that form takes, in declaration order; *count gets
// how many. For the converter in front of the core.
const VarType* ArgumentTypes(const MemberShape& m, unsigned flags, std::size_t* count);

// Member names are ASCII and match a caller's name whatever its ASCII case.
bool MemberNameIs(const char* memberName, const char* name);

template <class Self>
bool IsWritable(const Member<Self>& m)
{
    return m.kind == MemberKind::Property && m.put;
}

// Case-insensitive name lookup; null when the table has no such member.
template <class Self>
const Member<Self>* FindMember(const MemberTable<Self>& table, const char* name)
{
    if (!name)
        return nullptr;
    for (std::size_t i = 0; i < table.count; ++i) {
        if (MemberNameIs(table.members[i].name, name))
            return &table.members[i];
    }
    return nullptr;
}

template <class Self>
const Member<Self>* FindMember(const MemberTable<Self>& table, long dispid)
{
    for (std::size_t i = 0; i < table.count; ++i) {
        if (table.members[i].dispid == dispid)
            return &table.members[i];
    }
    return nullptr;
}

// Runs a member whose call was checked; what the handler throws passes through.
template <class Self>
Value RunChecked(Self& self, const Member<Self>& m, unsigned flags, const Value* args)
{
    if (m.kind == MemberKind::Property && (flags & kInvokePropertyPut)) {
        m.put(self, args[0]);
        return Value();
    }
    return m.get(self, args);
}

struct InvokeOutcome {
    InvokeStatus status = InvokeStatus::Ok;
    Value result;
    int argIndex = -1;
    CString exceptionText;
};

// The text of an exception a member raised, as the framework reports it.
CString RaisedText(const std::exception_ptr& raised);

// Checks the call and runs the member with its arguments in declaration order. Never
// throws: an exception raised inside becomes InvokeStatus::Exception with its text.
template <class Self>
InvokeOutcome Invoke(Self& self, const Member<Self>& m, unsigned flags, const Value* args, std::size_t count)
{
    InvokeOutcome out;
    const CallCheck check = CheckCall(m, IsWritable(m), flags, args, count);
    out.status = check.status;
    out.argIndex = check.argIndex;
    if (check.status != InvokeStatus::Ok)
        return out;
    try {
        out.result = RunChecked(self, m, flags, args);
    } catch (...) {
        out.status = InvokeStatus::Exception;
        out.exceptionText = RaisedText(std::current_exception());
    }
    return out;
}

template <class Self>
InvokeOutcome Invoke(Self& self, const Member<Self>& m, unsigned flags, const std::vector<Value>& args)
{
    return Invoke(self, m, flags, args.data(), args.size());
}

}  // namespace vorlane
