// PartLines: memchr over a part's own buffer of positioned reads, the partial last line carried to the front.
#include "automation/LinesInParts.h"

#include <algorithm>
#include <cstring>

namespace vorlane {

std::uint32_t FileLineSource::ReadAt(std::uint64_t offset, char* buffer, std::uint32_t count)
{
    return m_file.ReadAt(offset, buffer, count);
}

std::uint32_t TextLineSource::ReadAt(std::uint64_t offset, char* buffer, std::uint32_t count)
{
    if (offset >= m_size)
        return 0;
    const std::size_t n = std::min<std::size_t>(count, m_size - static_cast<std::size_t>(offset));
    std::memcpy(buffer, m_text + offset, n);
    return static_cast<std::uint32_t>(n);
}

PartLines::PartLines(LineSource& source, std::uint64_t from, std::uint64_t stop, bool skip, Utf8Evidence* evidence)
    : m_source(source),
      m_buffer(new char[kBufferBytes + 1]),
      m_offset(skip ? from - 1 : from),
      m_stop(stop),
      m_skip(skip),
      m_utf8(evidence)
{
}

bool PartLines::Refill()
{
    if (m_eof)
        return false;
    FeedHanded();
    m_fed = 0;
    const std::size_t kept = m_used - m_pos;
    std::memmove(m_buffer.get(), m_buffer.get() + m_pos, kept);
    m_offset += m_pos;
    m_pos = 0;
    m_used = kept;
    if (m_used == m_capacity) {  // a line longer than the buffer: twice the room
        std::unique_ptr<char[]> grown(new char[2 * m_capacity + 1]);
        std::memcpy(grown.get(), m_buffer.get(), m_used);
        m_buffer = std::move(grown);
        m_capacity *= 2;
    }
    const std::size_t room = std::min<std::size_t>(m_capacity - m_used, UINT32_MAX);
    const std::uint32_t got = m_source.ReadAt(m_offset + m_used, m_buffer.get() + m_used, static_cast<std::uint32_t>(room));
    m_used += got;
    if (got == 0)
        m_eof = true;
    return got > 0;
}

// Past the first line end at or after the byte before the part's start.
void PartLines::SkipToLineStart()
{
    m_skip = false;
    for (;;) {
        char* p = m_buffer.get();
        if (const char* lf = static_cast<const char*>(std::memchr(p + m_pos, '\n', m_used - m_pos))) {
            m_pos = static_cast<std::size_t>(lf + 1 - p);
            m_fed = m_pos;
            return;
        }
        m_pos = m_used;
        m_fed = m_pos;
        if (!Refill())
            return;
    }
}

// The bytes of the lines handed out since the last feed, in one run. A line's terminator
// has replaced its LF or CR by a zero byte: to the evidence, one ASCII byte is as another.
void PartLines::FeedHanded()
{
    if (m_utf8 && m_pos > m_fed)
        m_utf8->Feed(m_buffer.get() + m_fed, m_pos - m_fed);
    m_fed = m_pos;
}

char* PartLines::Hand(char* line, char* terminator)
{
    *terminator = '\0';
    m_end = terminator;
    return line;
}

char* PartLines::Next()
{
    if (m_skip)
        SkipToLineStart();
    for (;;) {
        if (m_offset + m_pos >= m_stop) {
            FeedHanded();
            return nullptr;
        }
        char* p = m_buffer.get();
        if (m_pos < m_used) {
            char* line = p + m_pos;
            if (char* lf = static_cast<char*>(std::memchr(line, '\n', m_used - m_pos))) {
                m_pos = static_cast<std::size_t>(lf + 1 - p);
                return Hand(line, lf > line && lf[-1] == '\r' ? lf - 1 : lf);
            }
        }
        if (Refill())
            continue;
        p = m_buffer.get();  // a refill may have moved the buffer
        if (m_pos >= m_used) {
            FeedHanded();
            return nullptr;
        }
        char* line = p + m_pos;  // the last line, without a line end
        m_pos = m_used;
        FeedHanded();
        return Hand(line, p + m_used);
    }
}

}  // namespace vorlane
