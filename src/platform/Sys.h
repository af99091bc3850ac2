// The seam: the small set of operating-system services the core uses, one back end per build.
//
// The core includes no system header. Each back end (headless/, win32/) defines every
// function declared here; the build links exactly one of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace vorlane {
class GridView;
}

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

// ---- modal dialogs and their controls -----------------------------------------------
// A window's rectangle is in screen pixels, a client rectangle starts at (0, 0), and a
// control is moved in its dialog's client coordinates.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// What the back end calls on a running dialog, on the dialog's thread. None of them throws.
class DialogEvents {
public:
    // The dialog and its controls exist. True leaves the focus to the dialog manager.
    virtual bool DialogInit(Handle dialog) noexcept = 0;
    // A button was pressed; the close box and Escape press IDCANCEL (2).
    virtual void DialogCommand(int id) noexcept = 0;
    // The client area has a new size (WM_SIZE).
    virtual void DialogSize(unsigned type, int cx, int cy) noexcept = 0;

protected:
    ~DialogEvents() = default;
};

// Runs the dialog of the module's template templateId modally, owned by parent (null: the
// thread's active window). Returns the value given to DialogEnd, or -1 when the dialog
// could not be created.
int DialogRun(unsigned templateId, Handle parent, DialogEvents& events);
void DialogEnd(Handle dialog, int result);
Handle DialogItem(Handle dialog, int id);  // the dialog's control, null when it has none

// Controls: the text of an edit box or of a combo box's edit part (setting a combo box's
// text also selects the list item that equals it), a button's check state, the most bytes
// the user can type, and the focus (an edit box's text then selected).
std::string ControlText(Handle control);
void ControlSetText(Handle control, const char* text);
int ControlCheck(Handle control);
void ControlSetCheck(Handle control, int state);
void ControlLimitText(Handle control, int bytes);
void ControlFocus(Handle control);

// Windows: dialogs and controls alike. A handle that is no (longer a) window is refused.
bool WindowIsAlive(Handle window);
bool WindowRect(Handle window, Rect* rect);
bool WindowClientRect(Handle window, Rect* rect);
bool WindowScreenToClient(Handle window, Rect* rect);
bool WindowMove(Handle window, const Rect& rect, bool repaint);
void WindowEnable(Handle window, bool enable);

// Shows view in the dialog's grid control id (the grid window on Windows).
void BindGridControl(Handle dialog, int id, GridView* view);

// ---- registry (read only) ------------------------------------------------------------
enum class RegistryRoot { LocalMachine, CurrentUser };

// Opens root\subKey for reading; false when it is missing or access is refused.
bool RegistryOpenRead(RegistryRoot root, const char* subKey, Handle* key);
// The value's bytes. With data null, *size receives the value's size. Otherwise *size is
// the room at data and receives the bytes written; false when the value is missing or
// does not fit.
bool RegistryQueryValue(Handle key, const char* valueName, void* data, std::uint32_t* size);
void RegistryClose(Handle key);

// ---- module start and stop -------------------------------------------------------------
bool StartSockets();            // Windows Sockets start-up; false when it fails
void StopSockets();
void EnableControlContainer();  // makes the dialogs able to host the grid control

}  // namespace vorlane::sys
