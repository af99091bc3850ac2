// CString: the 8-bit byte string the imports and the kit pass around (raw bytes, no code-page work).
#pragma once

#include <cstddef>
#include <string>

namespace vorlane {

class CString {
public:
    CString() = default;
    CString(const char* text) : m_s(text ? text : "") {}
    CString(const char* bytes, std::size_t n) : m_s(bytes, n) {}
    CString(std::string s) : m_s(std::move(s)) {}

    int GetLength() const { return static_cast<int>(m_s.size()); }
    bool IsEmpty() const { return m_s.empty(); }
    void Empty() { m_s.clear(); }

    // A writable buffer of exactly n bytes; the string's length is n from now on.
    char* GetBufferSetLength(int n);

    // The string's own bytes, writable in place (length unchanged).
    char* GetBuffer() { return m_s.data(); }

    // Byte position of the first occurrence at or after start, or -1.
    int Find(const char* sub, int start = 0) const;
    int Find(char c, int start = 0) const;

    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Left(int count) const;
    CString Right(int count) const;

    // Cuts the string at its first zero byte.
    void TruncateAtZero();

    char operator[](int i) const { return m_s[static_cast<std::size_t>(i)]; }
    operator const char*() const { return m_s.c_str(); }
    const char* c_str() const { return m_s.c_str(); }
    const char* data() const { return m_s.data(); }
    std::size_t size() const { return m_s.size(); }
    const std::string& str() const { return m_s; }

    CString& operator+=(const CString& o) { m_s += o.m_s; return *this; }
    CString& operator+=(const char* o) { m_s += o; return *this; }
    CString& operator+=(char c) { m_s += c; return *this; }
    friend CString operator+(CString a, const CString& b) { a += b; return a; }
    friend CString operator+(CString a, const char* b) { a += b; return a; }
    friend bool operator==(const CString& a, const CString& b) { return a.m_s == b.m_s; }
    friend bool operator!=(const CString& a, const CString& b) { return a.m_s != b.m_s; }
    friend bool operator==(const CString& a, const char* b) { return a.m_s == b; }
    friend bool operator!=(const CString& a, const char* b) { return a.m_s != b; }

private:
    std::string m_s;
};

}  // namespace vorlane
