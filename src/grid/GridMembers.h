// GridMembers: the grid's member table (name, DISPID, kind, types) and the call by DISPID.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/Value.h"

namespace vorlane {

class TextParseGridModel;

enum class GridMemberKind { Method, Property };

// How a member is called: as a method, or a property read or written.
enum class GridCall { Method, Get, Put };

struct GridMember {
    const char* name;
    long dispid;
    GridMemberKind kind;
    int paramCount;          // methods only
    VarType params[3];
    VarType result;          // the method's result, or the property's type
    Value (*get)(TextParseGridModel& grid, const Value* args);  // method body or property read
    void (*put)(TextParseGridModel& grid, const Value& value);  // property write, or null
};

struct GridMemberTable {
    const GridMember* members;
    std::size_t count;
};

enum class GridCallStatus {
    Ok,
    UnknownMember,   // no member with that DISPID, or not callable that way
    BadParamCount,
    TypeMismatch,
    OutOfMemory,
};

const GridMemberTable& GridMembers();
const GridMember* FindGridMember(long dispid);

// Runs the member with count arguments in declaration order, of the declared types, and
// stores what it gives in result (left as it was by a property write). Never throws.
GridCallStatus InvokeGridMember(TextParseGridModel& grid, long dispid, GridCall call,
                                const Value* args, std::size_t count, Value& result);
GridCallStatus InvokeGridMember(TextParseGridModel& grid, long dispid, GridCall call,
                                const std::vector<Value>& args, Value& result);

}  // namespace vorlane
