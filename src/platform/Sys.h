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

// One opaque handle type per kind of system object, so that a handle of one kind cannot be
// passed where another is wanted. Each points to a type only its back end knows; null is
// the absent object. A dialog and its controls are all windows.
struct FileObject;
struct MemoryObject;
struct WindowObject;
struct RegistryKeyObject;
using FileHandle = FileObject*;          // an open file
using MemHandle = MemoryObject*;         // a global memory block
using WindowHandle = WindowObject*;      // a dialog or a control
using KeyHandle = RegistryKeyObject*;    // an open registry key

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

// The path is UTF-8, the host's string as given: the file is opened by its full Unicode path
// (a path whose bytes are no UTF-8 is a bad path on Windows; Linux takes any bytes).
FileResult FileOpenRead(const char* path, FileHandle* out);
FileResult FileLength(FileHandle file, std::uint64_t* length);
FileResult FileSeek(FileHandle file, std::uint64_t position);
FileResult FileRead(FileHandle file, void* buffer, std::uint32_t count, std::uint32_t* got);
// Reads up to count bytes from the given offset on, whatever the file's position. Several
// threads may read one file at once this way, each its own range; nothing may rely on the
// file's position after it.
FileResult FileReadAt(FileHandle file, std::uint64_t offset, void* buffer, std::uint32_t count,
                      std::uint32_t* got);
void FileClose(FileHandle file);

// ---- text ---------------------------------------------------------------------------
// Appends UTF-16 text (no surrogates) in the ANSI code page (936 on the users' systems and
// in the headless back end). A character the code page has no form for becomes "?": no
// best-fit mapping. False, with out as it was, when the system cannot convert.
bool WideToAnsi(const char16_t* text, std::size_t count, std::string& out);

// ---- global memory (the blocks handed to the clipboard) ------------------------------
constexpr unsigned kGmemMoveable = 0x0002;
constexpr unsigned kGmemZeroInit = 0x0040;
constexpr unsigned kGmemDdeShare = 0x2000;

MemHandle MemAlloc(unsigned flags, std::size_t bytes);  // null when memory is exhausted
MemHandle MemReAlloc(MemHandle block, std::size_t bytes);  // null on failure; the old block stays
void* MemLock(MemHandle block);
void MemUnlock(MemHandle block);
std::size_t MemSize(MemHandle block);
void MemFree(MemHandle block);

// Fault hook: true when the allocation about to be made must fail as if memory were
// exhausted. Every allocation of file text and memory files asks it first.
bool ShouldFailAllocation();

// ---- clipboard ------------------------------------------------------------------------
constexpr unsigned kCfText = 1;

unsigned RegisterClipboardFormat(const char* name);  // 0 on failure; 0xC000.. otherwise
bool ClipboardOpen();                                // false while another program holds it
void ClipboardEmpty();
bool ClipboardSet(unsigned format, MemHandle block);    // the clipboard owns the block on success
MemHandle ClipboardGet(unsigned format);                // borrowed; null when absent
// Closes the session. Returns the clipboard's sequence number as this session left it (the
// system may add formats it derives at the close), or 0 when the session did not set the
// content or another program changed it again by then.
std::uint32_t ClipboardClose();
// Changes whenever any program changes the clipboard's content.
std::uint32_t ClipboardSequence();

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
    virtual bool DialogInit(WindowHandle dialog) noexcept = 0;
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
int DialogRun(unsigned templateId, WindowHandle parent, DialogEvents& events);
void DialogEnd(WindowHandle dialog, int result);
WindowHandle DialogItem(WindowHandle dialog, int id);  // the dialog's control, null when it has none

// Controls: the text of an edit box or of a combo box's edit part (setting a combo box's
// text also selects the list item that equals it), a button's check state, the most bytes
// the user can type, and the focus (an edit box's text then selected).
std::string ControlText(WindowHandle control);
void ControlSetText(WindowHandle control, const char* text);
int ControlCheck(WindowHandle control);
void ControlSetCheck(WindowHandle control, int state);
void ControlLimitText(WindowHandle control, int bytes);
void ControlFocus(WindowHandle control);

// Windows: dialogs and controls alike. A handle that is no (longer a) window is refused.
bool WindowIsAlive(WindowHandle window);
bool WindowRect(WindowHandle window, Rect* rect);
bool WindowClientRect(WindowHandle window, Rect* rect);
bool WindowScreenToClient(WindowHandle window, Rect* rect);
bool WindowMove(WindowHandle window, const Rect& rect, bool repaint);
void WindowEnable(WindowHandle window, bool enable);

// Shows view in the dialog's grid control id (the grid window on Windows).
void BindGridControl(WindowHandle dialog, int id, GridView* view);

// ---- registry (read only) ------------------------------------------------------------
enum class RegistryRoot { LocalMachine, CurrentUser };

// Opens root\subKey for reading; false when it is missing or access is refused.
bool RegistryOpenRead(RegistryRoot root, const char* subKey, KeyHandle* key);
// The value's bytes (a string value's text in UTF-8 with its zero, so a folder it names is a
// path). With data null, *size receives the value's size. Otherwise *size is the room at
// data and receives the bytes written; false when the value is missing or does not fit.
bool RegistryQueryValue(KeyHandle key, const char* valueName, void* data, std::uint32_t* size);
void RegistryClose(KeyHandle key);

// ---- processors ------------------------------------------------------------------------
// The processors the process may run on (its affinity mask); at least 1.
unsigned UsableProcessors();

// ---- module start and stop -------------------------------------------------------------
bool StartSockets();            // Windows Sockets start-up; false when it fails
void StopSockets();
void EnableControlContainer();  // makes the dialogs able to host the grid control

}  // namespace vorlane::sys
