// The one check of a member call, the argument types a call takes, and the names' match.
#include "platform/MemberTable.h"

#include <new>

namespace vorlane {

namespace {

// Builds the refusals of the call check. A call passes CheckCallForm first, then has its types
// compared in CheckWith; argIndex stays -1 unless one argument is to blame.
CallCheck Refused(InvokeStatus status, int argIndex = -1)
{
    return {status, argIndex};
}

// A path parameter also takes a native host's string, whose bytes are the system's path.
bool Takes(VarType declared, VarType given)
{
    return given == declared || (declared == VarType::Path && given == VarType::String);
}

template <class TypeOf>
CallCheck CheckWith(const MemberShape& m, bool writable, unsigned flags, std::size_t count, TypeOf typeOf)
{
    const CallCheck form = CheckCallForm(m, writable, flags, count);
    if (form.status != InvokeStatus::Ok)
        return form;
    std::size_t declared = 0;
    const VarType* types = ArgumentTypes(m, flags, &declared);
    for (std::size_t i = 0; i < declared; ++i) {
        if (!Takes(types[i], typeOf(i)))
            return Refused(InvokeStatus::TypeMismatch, static_cast<int>(i));
    }
    return {};
}

char AsciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

CallCheck CheckCallForm(const MemberShape& m, bool writable, unsigned flags, std::size_t count)
{
    // Tested first, so a put flag combined with others is judged as a write.
    if (flags & kInvokePropertyPut) {
        if (m.kind != MemberKind::Property || !writable)
            return Refused(InvokeStatus::UnknownMember);
        return count == 1 ? CallCheck{} : Refused(InvokeStatus::BadParamCount);
    }
    if (!(flags & (kInvokeMethod | kInvokePropertyGet)))
        return Refused(InvokeStatus::UnknownMember);
    // Method and get flags are not told apart: flags 3 on a property reads it and allows no
    // arguments.
    const std::size_t wanted = m.kind == MemberKind::Method ? static_cast<std::size_t>(m.paramCount) : 0;
    return count == wanted ? CallCheck{} : Refused(InvokeStatus::BadParamCount);
}

CallCheck CheckCall(const MemberShape& m, bool writable, unsigned flags, const Value* args, std::size_t count)
{
    return CheckWith(m, writable, flags, count, [args](std::size_t i) { return args[i].Type(); });
}

CallCheck CheckCall(const MemberShape& m, bool writable, unsigned flags, const VarType* types, std::size_t count)
{
    return CheckWith(m, writable, flags, count, [types](std::size_t i) { return types[i]; });
}

const VarType* ArgumentTypes(const MemberShape& m, unsigned flags, std::size_t* count)
{
    if (flags & kInvokePropertyPut) {
        *count = 1;
        // Points into m, so the result lives only as long as the member's shape.
        return &m.result;
    }
    *count = m.kind == MemberKind::Method ? static_cast<std::size_t>(m.paramCount) : 0;
    return m.params;
}

// A name with a byte above 0x7F (a double-byte character) never matches: table names are
// ASCII, so folding only A-Z cannot make a trail byte match.
bool MemberNameIs(const char* memberName, const char* name)
{
    for (; *memberName && *name; ++memberName, ++name) {
        if (AsciiLower(*memberName) != AsciiLower(*name))
            return false;
    }
    // True only when both names ended together: "Row" against "Rows" compares a zero byte with
    // 's'.
    return *memberName == *name;
}

// Rethrows to recover the exception's type, so raised must not be null.
CString RaisedText(const std::exception_ptr& raised)
{
    try {
        std::rethrow_exception(raised);
    } catch (const CException& e) {
        return e.GetErrorMessage();
    } catch (const std::bad_alloc&) {
        return CMemoryException().GetErrorMessage();
    } catch (...) {
        return "发生意外错误。";
    }
}

}  // namespace vorlane
