// Files through CreateFileW (the path's UTF-8 as UTF-16) and ReadFile, with the system's
// errors mapped to the file causes.
#include <windows.h>

#include <cstring>
#include <string>

#include "platform/Sys.h"
#include "platform/win32/AnsiText.h"
#include "platform/win32/SeamHandles.h"
#include "platform/win32/UniqueHandle.h"

namespace vorlane::sys {

namespace {

struct ErrorCause {
    DWORD error;
    int cause;
};

// The system errors a read-only open, seek or read can meet; any other is generic.
constexpr ErrorCause kErrorCauses[] = {
    {ERROR_FILE_NOT_FOUND, kFileNotFound},
    {ERROR_PATH_NOT_FOUND, kFileBadPath},
    {ERROR_TOO_MANY_OPEN_FILES, kFileTooManyOpen},
    {ERROR_ACCESS_DENIED, kFileAccessDenied},
    {ERROR_INVALID_HANDLE, kFileInvalid},
    {ERROR_INVALID_DRIVE, kFileBadPath},
    {ERROR_NOT_READY, kFileHardIO},
    {ERROR_CRC, kFileHardIO},
    {ERROR_SEEK, kFileBadSeek},
    {ERROR_SECTOR_NOT_FOUND, kFileBadSeek},
    {ERROR_READ_FAULT, kFileBadSeek},
    {ERROR_GEN_FAILURE, kFileHardIO},
    {ERROR_SHARING_VIOLATION, kFileSharingViolation},
    {ERROR_LOCK_VIOLATION, kFileLockViolation},
    {ERROR_HANDLE_EOF, kFileEndOfFile},
    {ERROR_HANDLE_DISK_FULL, kFileDiskFull},
    {ERROR_BAD_NETPATH, kFileBadPath},
    {ERROR_NETNAME_DELETED, kFileAccessDenied},
    {ERROR_NETWORK_ACCESS_DENIED, kFileAccessDenied},
    {ERROR_BAD_NET_NAME, kFileBadPath},
    {ERROR_INVALID_PARAMETER, kFileBadPath},
    {ERROR_INVALID_NAME, kFileBadPath},
    {ERROR_NEGATIVE_SEEK, kFileBadSeek},
    {ERROR_BAD_PATHNAME, kFileBadPath},
    {ERROR_FILENAME_EXCED_RANGE, kFileBadPath},
    {ERROR_DIRECTORY, kFileBadPath},
    {ERROR_OPERATION_ABORTED, kFileHardIO},
    {ERROR_IO_DEVICE, kFileHardIO},
};

FileResult Failure(DWORD error)
{
    for (const ErrorCause& e : kErrorCauses) {
        if (e.error == error)
            return {e.cause, error};
    }
    return {kFileGeneric, error};
}

FileResult LastFailure()
{
    return Failure(GetLastError());
}

}  // namespace

FileResult FileOpenRead(const char* path, FileHandle* out)
{
    *out = nullptr;
    if (!path || !*path)
        return {kFileBadPath, ERROR_INVALID_NAME};
    std::wstring wide;
    if (!win32::Utf8ToWide(path, std::strlen(path), &wide))
        return {kFileBadPath, ERROR_NO_UNICODE_TRANSLATION};  // no Unicode path: opens nothing
    HANDLE h = CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return LastFailure();
    *out = win32::SeamFile(h);
    return {};
}

FileResult FileLength(FileHandle file, std::uint64_t* length)
{
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(win32::SystemFile(file), &size))
        return LastFailure();
    *length = static_cast<std::uint64_t>(size.QuadPart);
    return {};
}

FileResult FileSeek(FileHandle file, std::uint64_t position)
{
    LARGE_INTEGER to{};
    to.QuadPart = static_cast<LONGLONG>(position);
    if (!SetFilePointerEx(win32::SystemFile(file), to, nullptr, FILE_BEGIN))
        return LastFailure();
    return {};
}

FileResult FileRead(FileHandle file, void* buffer, std::uint32_t count, std::uint32_t* got)
{
    DWORD n = 0;
    *got = 0;
    if (!ReadFile(win32::SystemFile(file), buffer, count, &n, nullptr))
        return LastFailure();
    *got = n;
    return {};
}

// A read at an offset goes through a handle of its own to the same file (ReOpenFile): the
// system runs the reads of one handle opened for synchronous use one after the other, so reads
// of parts side by side need a handle each. When the file cannot be opened again, the read
// goes through the file's own handle, at its offset all the same.
FileResult FileReadAt(FileHandle file, std::uint64_t offset, void* buffer, std::uint32_t count,
                      std::uint32_t* got)
{
    *got = 0;
    const HANDLE shared = win32::SystemFile(file);
    const win32::UniqueFile own(ReOpenFile(shared, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, 0));
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    DWORD n = 0;
    if (!ReadFile(own ? own.Get() : shared, buffer, count, &n, &at))
        return GetLastError() == ERROR_HANDLE_EOF ? FileResult{} : LastFailure();  // at the end: none
    *got = n;
    return {};
}

void FileClose(FileHandle file)
{
    if (file)
        CloseHandle(win32::SystemFile(file));
}

}  // namespace vorlane::sys
