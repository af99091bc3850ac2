// CArchive: 4096-byte buffering for storing, memchr-driven line splitting for loading.
#include "platform/CArchive.h"

#include <cstring>

#include "platform/Exceptions.h"

namespace vorlane {

// Buffers bytes between a caller and a CFile, in the one direction the mode sets. Storing gathers
// small writes in m_buffer until the next one does not fit; loading refills the same buffer and
// cuts lines out of it. Stored bytes reach the file through Flush, which Close calls, so a storing
// archive must be closed before it is destroyed or its last bytes are dropped.
CArchive::CArchive(CFile* file, Mode mode, int bufferSize, void* /*buffer*/)
    : m_pFile(file), m_pOrigin(file), m_mode(mode),
      m_buffer(static_cast<std::size_t>(bufferSize > 0 ? bufferSize : 4096))
{
}

CArchive::~CArchive()
{
    // A storing archive that was not closed is abandoned, as by the framework on an
    // exception path: nothing more is written.
}

void CArchive::Write(const void* bytes, std::uint32_t count)
{
    if (!m_pFile || m_mode != store)
        throw CArchiveException(CArchiveException::readOnly);
    const char* p = static_cast<const char*>(bytes);
    if (m_nUsed + count <= m_buffer.size()) {
        std::memcpy(m_buffer.data() + m_nUsed, p, count);
        m_nUsed += count;
        return;
    }
    // Waiting bytes go out first, or a large write would overtake them. With 4000 of 4096 bytes
    // used, a 200-byte write sends the 4000 and leaves 200 buffered.
    Flush();
    if (count >= m_buffer.size()) {
        m_pFile->Write(p, count);  // large writes go straight through
        return;
    }
    std::memcpy(m_buffer.data(), p, count);
    m_nUsed = count;
}

CArchive& CArchive::operator<<(std::uint32_t value)
{
    // Shifts fix the order as low byte first on any processor: 0x01020304 is stored as 04 03 02
    // 01.
    const unsigned char le[4] = {
        static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
        static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 24)};
    Write(le, 4);
    return *this;
}

void CArchive::Flush()
{
    if (!m_pFile || m_mode != store || m_nUsed == 0)
        return;
    m_pFile->Write(m_buffer.data(), static_cast<std::uint32_t>(m_nUsed));
    m_nUsed = 0;
}

bool CArchive::FillBuffer()
{
    if (m_bEof)
        return false;
    m_nUsed = m_pFile->Read(m_buffer.data(), static_cast<std::uint32_t>(m_buffer.size()));
    m_nPos = 0;
    if (m_nUsed == 0)
        m_bEof = true;
    return m_nUsed > 0;
}

bool CArchive::ReadString(CString& line)
{
    if (!m_pFile || m_mode != load)
        throw CArchiveException(CArchiveException::writeOnly);
    std::string text;
    bool any = false;
    for (;;) {
        if (m_nPos >= m_nUsed && !FillBuffer())
            break;
        any = true;
        const char* start = m_buffer.data() + m_nPos;
        const std::size_t avail = m_nUsed - m_nPos;
        const void* lf = std::memchr(start, '\n', avail);
        if (lf) {
            const std::size_t n = static_cast<const char*>(lf) - start;
            text.append(start, n);
            m_nPos += n + 1;
            // The CR is looked for in the gathered text, not in the buffer, because it may have
            // ended the previous fill with the LF starting this one.
            if (!text.empty() && text.back() == '\r')
                text.pop_back();
            line = CString(std::move(text));
            line.TruncateAtZero();
            return true;
        }
        text.append(start, avail);
        m_nPos = m_nUsed;
    }
    // A last line without LF is still returned as a line; any stays false only when not one byte
    // was left.
    line = CString(std::move(text));
    line.TruncateAtZero();
    return any;
}

void CArchive::Close()
{
    if (!m_pFile)
        return;
    // Flush does nothing once m_pFile is null, so it has to come first.
    Flush();
    m_pFile = nullptr;
}

}  // namespace vorlane
