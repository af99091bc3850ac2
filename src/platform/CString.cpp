// CString: byte-string operations with the framework's semantics.
#include "platform/CString.h"

#include <cstring>

#include "platform/Exceptions.h"
#include "platform/Sys.h"

namespace vorlane {

// Searches, slices and resizes the bytes of a std::string using int positions and lengths. Left
// and Right are built on Mid, which clamps a negative start to 0 and returns an empty string when
// nothing is left to copy. This method throws CMemoryException for a negative length.
char* CString::GetBufferSetLength(int n)
{
    if (n < 0 || sys::ShouldFailAllocation())
        throw CMemoryException();
    m_s.resize(static_cast<std::size_t>(n));
    return m_s.data();
}

int CString::Find(const char* sub, int start) const
{
    // A start equal to the length is allowed, so an empty sub is found there; beyond it the result
    // is -1.
    if (start < 0 || static_cast<std::size_t>(start) > m_s.size())
        return -1;
    const std::size_t at = m_s.find(sub, static_cast<std::size_t>(start));
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::Find(char c, int start) const
{
    if (start < 0 || static_cast<std::size_t>(start) > m_s.size())
        return -1;
    const std::size_t at = m_s.find(c, static_cast<std::size_t>(start));
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

CString CString::Mid(int first) const
{
    return Mid(first, GetLength());
}

CString CString::Mid(int first, int count) const
{
    if (first < 0)
        first = 0;
    if (static_cast<std::size_t>(first) >= m_s.size() || count <= 0)
        return CString();
    // substr clips the count to what remains: Mid(3, 10) of "abcde" gives "de".
    return CString(m_s.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(count)));
}

CString CString::Left(int count) const
{
    return Mid(0, count);
}

CString CString::Right(int count) const
{
    if (count <= 0)
        return CString();
    if (count >= GetLength())
        return *this;
    return Mid(GetLength() - count);
}

void CString::TruncateAtZero()
{
    const std::size_t z = m_s.find('\0');
    if (z != std::string::npos)
        m_s.resize(z);
}

}  // namespace vorlane
