// CFile: a file read through the system (and the base of the memory files).
#pragma once

#include <cstdint>

#include "platform/CString.h"
#include "platform/Sys.h"

namespace vorlane {

class CFileException;

class CFile {
public:
    enum OpenFlags : unsigned { modeRead = 0x0000 };
    enum SeekPosition { begin = 0, current = 1, end = 2 };

    CFile() = default;
    // Opens the file at once; throws CFileException when it cannot be opened.
    CFile(const char* path, unsigned flags);
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;
    virtual ~CFile();

    // Opens for reading. On failure the file stays closed, the cause is kept, and the
    // next operation on it throws that cause (or fills *error when one is given).
    bool Open(const char* path, unsigned flags, CFileException* error = nullptr);

    virtual std::uint64_t Seek(std::int64_t offset, SeekPosition from);
    virtual std::uint64_t GetLength() const;
    virtual std::uint32_t Read(void* buffer, std::uint32_t count);
    // Reads up to count bytes of the system's file from offset on (fewer only at its end).
    // Threads may call it at once, each for its own range; the position is undefined after.
    std::uint32_t ReadAt(std::uint64_t offset, void* buffer, std::uint32_t count);
    virtual void Write(const void* buffer, std::uint32_t count);
    virtual void Close();

    bool IsOpen() const { return m_hFile != nullptr; }
    const CString& GetFilePath() const { return m_strFileName; }

protected:
    [[noreturn]] void ThrowFile(const sys::FileResult& r) const;
    void ThrowIfClosed() const;

private:
    sys::FileHandle m_hFile = nullptr;
    CString m_strFileName;
    sys::FileResult m_openFailure;
};

}  // namespace vorlane
