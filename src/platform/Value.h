// Value: the small portable argument and result type of automation calls.
#pragma once

#include <cstdint>
#include <string>

namespace vorlane {

// String is 8-bit text in the ANSI code page; Path is a file's path in UTF-8, the host's
// string as given (a native host's path is the system's own, UTF-8 as Linux takes it).
enum class VarType { Empty, Bool, Short, Long, Double, String, Path };

class Value {
public:
    Value() = default;
    static Value Bool(bool b) { Value v; v.m_type = VarType::Bool; v.m_long = b ? 1 : 0; return v; }
    static Value Short(std::int16_t n) { Value v; v.m_type = VarType::Short; v.m_long = n; return v; }
    static Value Long(std::int32_t n) { Value v; v.m_type = VarType::Long; v.m_long = n; return v; }
    static Value Double(double d) { Value v; v.m_type = VarType::Double; v.m_double = d; return v; }
    // An 8-bit string; a null pointer gives the null string (a null BSTR or VT_NULL).
    static Value String(const char* s)
    {
        Value v;
        v.m_type = VarType::String;
        v.m_null = (s == nullptr);
        if (s)
            v.m_string = s;
        return v;
    }
    static Value String(std::string s) { Value v; v.m_type = VarType::String; v.m_string = std::move(s); return v; }
    // A path in UTF-8; a null pointer gives the null path.
    static Value Path(const char* utf8)
    {
        Value v = String(utf8);
        v.m_type = VarType::Path;
        return v;
    }
    static Value Path(std::string utf8) { Value v = String(std::move(utf8)); v.m_type = VarType::Path; return v; }
    // The host's string had characters the ANSI code page has no form for: each became "?".
    Value& MarkInexact() { m_inexact = true; return *this; }

    VarType Type() const { return m_type; }
    bool AsBool() const { return m_long != 0; }
    std::int16_t AsShort() const { return static_cast<std::int16_t>(m_long); }
    std::int32_t AsLong() const { return m_long; }
    double AsDouble() const { return m_double; }
    bool IsNullString() const { return (m_type == VarType::String || m_type == VarType::Path) && m_null; }
    bool IsInexact() const { return m_inexact; }
    // The string's bytes, or null for the null string.
    const char* AsString() const { return m_null ? nullptr : m_string.c_str(); }
    const std::string& Str() const { return m_string; }

private:
    VarType m_type = VarType::Empty;
    std::int32_t m_long = 0;
    double m_double = 0;
    std::string m_string;
    bool m_null = false;
    bool m_inexact = false;
};

}  // namespace vorlane
