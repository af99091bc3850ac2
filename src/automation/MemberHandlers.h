// Member-table handlers the automation classes share: properties and methods by member.
#pragma once

#include <cstdint>

#include "automation/AutomationObject.h"
#include "automation/KitObjects.h"

namespace vorlane {

// LoadNext: reads and writes T::m_bLoadNext.
template <class T>
Value GetLoadNext(AutomationObject& o, const Value*)
{
    return Value::Bool(static_cast<T&>(o).m_bLoadNext);
}

template <class T>
void PutLoadNext(AutomationObject& o, const Value& v)
{
    static_cast<T&>(o).m_bLoadNext = v.AsBool();
}

// CopyCvrNum / CopyColNum: the count of the last import; writes are accepted and ignored.
template <class T>
Value GetCount(AutomationObject& o, const Value*)
{
    return Value::Short(CountProperty(static_cast<T&>(o).m_nCount));
}

inline void IgnoreWrite(AutomationObject&, const Value&) {}

// Methods taking one string, one short, or two strings, returning BOOL.
template <class T, bool (T::*Method)(const char*)>
Value CallWithPath(AutomationObject& o, const Value* args)
{
    return Value::Bool((static_cast<T&>(o).*Method)(args[0].AsString()));
}

// A data name reaches the kit as the host wrote it: one that the ANSI code page cannot hold
// whole is refused with its message and FALSE, before anything is read.
bool RefusedInexactName(const Value& name);

template <class T, bool (T::*Method)(const char*, const char*)>
Value CallWithPathAndName(AutomationObject& o, const Value* args)
{
    if (RefusedInexactName(args[1]))
        return Value::Bool(false);
    return Value::Bool((static_cast<T&>(o).*Method)(args[0].AsString(), args[1].AsString()));
}

template <class T>
Value CallCopy(AutomationObject& o, const Value* args)
{
    return Value::Bool(static_cast<T&>(o).Copy(args[0].AsShort()));
}

}  // namespace vorlane
