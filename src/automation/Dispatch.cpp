// Member lookup and the portable invoke behind every host call.
#include "automation/Dispatch.h"

#include <new>

#include "automation/AutomationObject.h"
#include "platform/Exceptions.h"
#include "text/Bytes.h"

namespace vorlane {

namespace {

// Finds a member in a class's table by name or dispid and runs it. Invoke has CheckArguments hold
// the call against the member's row, then calls the put or get handler. Refusals and exceptions
// come back as an InvokeOutcome: Fail gives the status and the offending argument's index, or -1
// for none, and Raised carries the error text.
InvokeOutcome Fail(InvokeStatus status, int argIndex = -1)
{
    InvokeOutcome out;
    out.status = status;
    out.argIndex = argIndex;
    return out;
}

InvokeOutcome Raised(const CString& text)
{
    InvokeOutcome out;
    out.status = InvokeStatus::Exception;
    out.exceptionText = text;
    return out;
}

InvokeOutcome CheckArguments(const MemberInfo& m, unsigned flags, const std::vector<Value>& args)
{
    if (m.kind == MemberKind::Property) {
        if (flags & kInvokePropertyPut) {
            if (args.size() != 1)
                return Fail(InvokeStatus::BadParamCount);
            if (args[0].Type() != m.result)
                return Fail(InvokeStatus::TypeMismatch, 0);
            return {};
        }
        // Without the put flag a property call counts as a read, even if only kInvokeMethod is
        // set.
        if (!args.empty())
            return Fail(InvokeStatus::BadParamCount);
        return {};
    }
    if (!(flags & kInvokeMethod) && !(flags & kInvokePropertyGet))
        return Fail(InvokeStatus::UnknownMember);
    if (static_cast<int>(args.size()) != m.paramCount)
        return Fail(InvokeStatus::BadParamCount);
    for (int i = 0; i < m.paramCount; ++i) {
        // Types must match exactly, with no conversion: Copy called with a String gives
        // TypeMismatch at index 0.
        if (args[static_cast<std::size_t>(i)].Type() != m.params[i])
            return Fail(InvokeStatus::TypeMismatch, i);
    }
    return {};
}

}  // namespace

const MemberInfo* FindMember(const MemberTable& table, const char* name)
{
    if (!name)
        return nullptr;
    for (std::size_t i = 0; i < table.count; ++i) {
        if (SameIgnoringAsciiCase(table.members[i].name, name))
            return &table.members[i];
    }
    return nullptr;
}

const MemberInfo* FindMember(const MemberTable& table, long dispid)
{
    for (std::size_t i = 0; i < table.count; ++i) {
        if (table.members[i].dispid == dispid)
            return &table.members[i];
    }
    return nullptr;
}

InvokeOutcome Invoke(AutomationObject& self, const MemberInfo& m, unsigned flags,
                     const std::vector<Value>& args)
{
    InvokeOutcome out = CheckArguments(m, flags, args);
    if (out.status != InvokeStatus::Ok)
        return out;
    try {
        if (m.kind == MemberKind::Property && (flags & kInvokePropertyPut)) {
            m.put(self, args[0]);
            return out;
        }
        // With no arguments args.data() may be null, so a handler may read only the paramCount
        // values checked above.
        out.result = m.get(self, args.data());
        return out;
    } catch (const CException& e) {
        return Raised(e.GetErrorMessage());
    } catch (const std::bad_alloc&) {
        // Gives a failed standard allocation the same text as a CMemoryException.
        return Raised(CMemoryException().GetErrorMessage());
    } catch (...) {
        return Raised("发生意外错误。");
    }
}

}  // namespace vorlane
