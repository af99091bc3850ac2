// TextLines: memchr-driven line splitting over a text in memory.
#include "text/TextLines.h"

#include <cstring>

namespace vorlane {

// Hands out one line per call and leaves m_p just after its LF, so the object itself is the read
// position.
bool TextLines::Next(CString& line)
{
    if (m_p >= m_end)
        return false;
    const char* lf = static_cast<const char*>(std::memchr(m_p, '\n', static_cast<std::size_t>(m_end - m_p)));
    const char* last = lf ? lf : m_end;
    const char* textEnd = lf && last > m_p && last[-1] == '\r' ? last - 1 : last;
    const void* zero = std::memchr(m_p, '\0', static_cast<std::size_t>(textEnd - m_p));
    line = CString(m_p, static_cast<std::size_t>((zero ? static_cast<const char*>(zero) : textEnd) - m_p));
    // After "a\n" m_p equals m_end, so a final LF gives no extra empty line.
    m_p = lf ? lf + 1 : m_end;
    return true;
}

}  // namespace vorlane
