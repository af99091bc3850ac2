// CArchive: buffered storing and line-by-line loading over a CFile or a memory file.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/CFile.h"
#include "platform/CString.h"

namespace vorlane {

class CArchive {
public:
    enum Mode { store = 0, load = 1 };

    CArchive(CFile* file, Mode mode, int bufferSize = 4096, void* buffer = nullptr);
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;
    ~CArchive();

    bool IsLoading() const { return m_mode == load; }
    bool IsStoring() const { return m_mode == store; }
    bool IsClosed() const { return m_pFile == nullptr; }
    // The file the archive was made over, also after Close.
    CFile* GetFile() const { return m_pOrigin; }

    // Storing.
    void Write(const void* bytes, std::uint32_t count);
    CArchive& operator<<(std::uint32_t value);
    CArchive& operator<<(std::int32_t value) { return *this << static_cast<std::uint32_t>(value); }
    void Flush();

    // Loading: the next line without its LF or CR LF; its text ends at its first zero
    // byte. False at the end of the file with nothing read.
    bool ReadString(CString& line);

    // Flushes a storing archive; the archive is unusable afterwards.
    void Close();

private:
    bool FillBuffer();

    CFile* m_pFile;
    CFile* m_pOrigin;
    Mode m_mode;
    std::vector<char> m_buffer;
    std::size_t m_nUsed = 0;   // storing: bytes buffered; loading: bytes valid
    std::size_t m_nPos = 0;    // loading: next byte to read
    bool m_bEof = false;
};

}  // namespace vorlane
