// BlockLines: memchr over a block, the partial last line carried to the front for the next read.
#include "text/BlockLines.h"

#include <cstring>

#include "text/Bytes.h"

namespace vorlane {

// Hands out lines in place from a buffer whose unread bytes lie between m_pos and m_used, with one
// spare byte for a terminator. When Next finds no LF, Refill moves the partial line to the front
// and Grow reads more behind it. Ahead calls Grow too but leaves m_pos alone, so the lines it saw
// are still handed out later.
BlockLines::BlockLines(CFile& file, std::size_t blockBytes) : m_file(&file)
{
    m_buffer.GetBufferSetLength(static_cast<int>(blockBytes + 1));
}

BlockLines::BlockLines(CString text)
    : m_buffer(std::move(text)), m_used(m_buffer.size()), m_read(m_used), m_eof(true)
{
    m_buffer += '\0';
}

bool BlockLines::Grow()
{
    if (m_eof)
        return false;
    if (m_used == m_buffer.size() - 1) {  // a full buffer: twice the room
        const std::size_t grown = (m_buffer.size() - 1) * 2;
        m_buffer.GetBufferSetLength(static_cast<int>(grown + 1));
    }
    char* p = m_buffer.GetBuffer();
    const std::uint32_t got = m_file->Read(p + m_used, static_cast<std::uint32_t>(m_buffer.size() - 1 - m_used));
    if (m_utf8)
        m_utf8->Feed(p + m_used, got);
    m_used += got;
    m_read += got;
    if (got == 0)
        m_eof = true;
    return got > 0;
}

bool BlockLines::Refill()
{
    if (m_eof)
        return false;
    char* p = m_buffer.GetBuffer();
    const std::size_t kept = m_used - m_pos;
    std::memmove(p, p + m_pos, kept);
    m_pos = 0;
    m_used = kept;
    return Grow();
}

BlockLines::Range BlockLines::Ahead(int visibleLines)
{
    // An offset, because Grow may move the buffer. It stops at the start of an unfinished line,
    // which is looked at again after the read.
    std::size_t scanned = m_pos;  // lines are counted once, across reads
    int seen = 0;
    for (;;) {
        const char* p = m_buffer.GetBuffer();
        const char* end = p + m_used;
        for (const char* q = p + scanned; q < end && seen < visibleLines;) {
            const char* nl = static_cast<const char*>(std::memchr(q, '\n', static_cast<std::size_t>(end - q)));
            if (!nl)
                break;
            for (const char* c = q; c < nl; ++c) {
                if (IsVisibleByte(static_cast<unsigned char>(*c))) {
                    ++seen;
                    break;
                }
            }
            q = nl + 1;
            scanned = static_cast<std::size_t>(q - p);
        }
        if (seen >= visibleLines || m_used - m_pos >= kAheadBytes || !Grow())
            break;
    }
    const char* p = m_buffer.GetBuffer();
    return {p + m_pos, p + m_used};
}

char* BlockLines::Next()
{
    for (;;) {
        char* p = m_buffer.GetBuffer();
        if (m_pos < m_used) {
            char* line = p + m_pos;
            char* lf = static_cast<char*>(std::memchr(line, '\n', m_used - m_pos));
            if (lf) {
                m_pos = static_cast<std::size_t>(lf + 1 - p);
                // For "ab\r\n" the zero replaces the CR, while m_pos is already past the LF. The
                // first test keeps an empty line from looking at the byte before it.
                if (lf > line && lf[-1] == '\r')
                    --lf;
                *lf = '\0';
                m_end = lf;
                return line;
            }
        }
        if (Refill())
            continue;
        p = m_buffer.GetBuffer();  // a refill may have moved the buffer
        if (m_pos >= m_used)
            return nullptr;
        char* line = p + m_pos;  // the last line, without a line end
        p[m_used] = '\0';
        m_pos = m_used;
        m_end = p + m_used;
        return line;
    }
}

}  // namespace vorlane
