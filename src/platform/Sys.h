// The seam: the small set of operating-system services the core uses, one back end per build.
//
// The core includes no system header. Each back end (headless/, win32/) defines every
// function declared here; the build links exactly one of them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vorlane::sys {

using Handle = void*;

// ---- files -------------------------------------------------------------------------
// Causes follow the framework's file-exception causes (CFileException::cause).
enum FileCause : int {
    kFileNone = 0,
    kFileGeneric = 1,
    kFileNotFound = 2,
    kFileBadPath = 3,
    kFileTooManyOpen = 4,
    kFileAccessDenied = 5,
    kFileInvalid = 6,
    kFileRemoveCurrentDir = 7,
    kFileDirectoryFull = 8,
    kFileBadSeek = 9,
    kFileHardIO = 10,
    kFileSharingViolation = 11,
    kFileLockViolation = 12,
    kFileDiskFull = 13,
    kFileEndOfFile = 14,
};

struct FileResult {
    int cause = kFileNone;      // kFileNone on success
    unsigned long osError = 0;  // the system's own error code, when there is one
};

FileResult FileOpenRead(const char* path, Handle* out);
FileResult FileLength(Handle file, std::uint64_t* length);
FileResult FileSeek(Handle file, std::uint64_t position);
FileResult FileRead(Handle file, void* buffer, std::uint32_t count, std::uint32_t* got);
void FileClose(Handle file);

// ---- global memory (the blocks handed to the clipboard) ------------------------------
constexpr unsigned kGmemMoveable = 0x0002;
constexpr unsigned kGmemZeroInit = 0x0040;
constexpr unsigned kGmemDdeShare = 0x2000;

Handle MemAlloc(unsigned flags, std::size_t bytes);  // null when memory is exhausted
Handle MemReAlloc(Handle block, std::size_t bytes);  // null on failure; the old block stays
void* MemLock(Handle block);
void MemUnlock(Handle block);
std::size_t MemSize(Handle block);
void MemFree(Handle block);

// Fault hook: true when the allocation about to be made must fail as if memory were
// exhausted. Every allocation of file text and memory files asks it first.
bool ShouldFailAllocation();

// ---- clipboard ------------------------------------------------------------------------
constexpr unsigned kCfText = 1;

unsigned RegisterClipboardFormat(const char* name);  // 0 on failure; 0xC000.. otherwise
bool ClipboardOpen();                                // false while another program holds it
void ClipboardEmpty();
bool ClipboardSet(unsigned format, Handle block);    // the clipboard owns the block on success
Handle ClipboardGet(unsigned format);                // borrowed; null when absent
void ClipboardClose();

// ---- user interface ------------------------------------------------------------------
constexpr unsigned kMbOk = 0x0000;
constexpr unsigned kMbIconExclamation = 0x0030;
constexpr unsigned kMbIconInformation = 0x0040;

int ShowMessage(const char* text, unsigned type);  // a modal message box; returns the button
void BeginWaitCursor();
void EndWaitCursor();

// Text of a string resource of the module; empty when there is none.
const char* LoadResourceString(unsigned id);

// ---- module start and stop -------------------------------------------------------------
bool StartSockets();            // Windows Sockets start-up; false when it fails
void StopSockets();
void EnableControlContainer();  // makes the dialogs able to host the grid control

}  // namespace vorlane::sys
