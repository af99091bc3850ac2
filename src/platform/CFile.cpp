// CFile over the back end's file calls; errors become the framework's file exceptions.
#include "platform/CFile.h"

#include "platform/Exceptions.h"

namespace vorlane {

// Reads a system file through sys calls and turns each failing FileResult into a CFileException
// that carries the path. Open records its outcome in m_openFailure, and operations that need the
// handle call ThrowIfClosed first, which reports that cause again. This constructor lends Open an
// exception object to fill in and throws it if opening fails.
CFile::CFile(const char* path, unsigned flags)
{
    CFileException error(CFileException::none, 0, path);
    if (!Open(path, flags, &error))
        throw error;
}

CFile::~CFile()
{
    if (m_hFile)
        sys::FileClose(m_hFile);
}

bool CFile::Open(const char* path, unsigned /*flags*/, CFileException* error)
{
    // Releases a file that is already open, so the object can be reused without leaking its
    // handle.
    Close();
    m_strFileName = path ? path : "";
    m_openFailure = sys::FileOpenRead(m_strFileName.c_str(), &m_hFile);
    if (m_openFailure.cause == sys::kFileNone)
        return true;
    // Whatever the failed call left in the handle is dropped, so IsOpen and the destructor see a
    // closed file.
    m_hFile = nullptr;
    if (error) {
        error->m_cause = m_openFailure.cause;
        error->m_lOsError = m_openFailure.osError;
        error->m_strFileName = m_strFileName;
    }
    return false;
}

void CFile::ThrowFile(const sys::FileResult& r) const
{
    throw CFileException(r.cause, r.osError, m_strFileName);
}

void CFile::ThrowIfClosed() const
{
    if (m_hFile)
        return;
    // After a successful Open and a Close no failure is on record, so kFileInvalid is reported
    // instead.
    sys::FileResult r = m_openFailure;
    if (r.cause == sys::kFileNone)
        r.cause = sys::kFileInvalid;
    ThrowFile(r);
}

std::uint64_t CFile::Seek(std::int64_t offset, SeekPosition from)
{
    ThrowIfClosed();
    std::uint64_t base = 0;
    if (from == end)
        base = GetLength();
    if (from == current || offset < 0)
        ThrowFile({sys::kFileBadSeek, 0});  // the imports only rewind or seek forward
    // For a 100-byte file, an offset of 10 from end gives 110; the target is not limited to the
    // length here.
    const std::uint64_t to = base + static_cast<std::uint64_t>(offset);
    const sys::FileResult r = sys::FileSeek(m_hFile, to);
    if (r.cause != sys::kFileNone)
        ThrowFile(r);
    return to;
}

std::uint64_t CFile::GetLength() const
{
    ThrowIfClosed();
    std::uint64_t length = 0;
    const sys::FileResult r = sys::FileLength(m_hFile, &length);
    if (r.cause != sys::kFileNone)
        ThrowFile(r);
    return length;
}

std::uint32_t CFile::Read(void* buffer, std::uint32_t count)
{
    ThrowIfClosed();
    std::uint32_t got = 0;
    const sys::FileResult r = sys::FileRead(m_hFile, buffer, count, &got);
    if (r.cause != sys::kFileNone)
        ThrowFile(r);
    // A count smaller than requested is not treated as an error, so callers must check it.
    return got;
}

std::uint32_t CFile::ReadAt(std::uint64_t offset, void* buffer, std::uint32_t count)
{
    ThrowIfClosed();
    std::uint32_t got = 0;
    const sys::FileResult r = sys::FileReadAt(m_hFile, offset, buffer, count, &got);
    if (r.cause != sys::kFileNone)
        ThrowFile(r);
    return got;
}

void CFile::Write(const void*, std::uint32_t)
{
    ThrowFile({sys::kFileAccessDenied, 0});  // files are opened for reading only
}

void CFile::Close()
{
    if (m_hFile)
        sys::FileClose(m_hFile);
    // Clearing the handle makes a second Close harmless and keeps the destructor from closing it
    // again.
    m_hFile = nullptr;
}

}  // namespace vorlane
