// Test control of the headless back end: clipboard, messages, wait cursor, faults,
// dialogs answered by a scripted user, and the in-memory registry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/Sys.h"

namespace vorlane {
class GridView;
}

namespace vorlane::headless {

// The faults the tests put into the seam: one fault point per kind, each striking one seam
// call. A kind is one line here and one test at the call it strikes.
enum class Fault : int {
    FileLocked,         // FileOpenRead: another program holds the file open without sharing
    FileLength,         // FileLength fails with a hardware error
    FileHuge,           // FileLength reports 3 GiB
    FileSeek,           // FileSeek fails
    FileRead,           // FileRead and FileReadAt fail with a hardware error
    FileCut,            // FileRead and FileReadAt: just before the read, another program cuts
                        // the file to half its length
    FileGrown,          // FileRead and FileReadAt: just before the read, another program adds
                        // a line at the file's end
    TextConversion,     // WideToAnsi: the system cannot convert text to the ANSI code page
    MemAlloc,           // MemAlloc finds memory exhausted
    MemReAlloc,         // MemReAlloc fails; the block stays
    MemLock,            // MemLock fails
    Allocation,         // ShouldFailAllocation: a checked allocation of the core fails
    Heap,               // a heap allocation of the core fails (the test program's operator new
                        // asks ShouldFailHeapAllocation)
    ClipboardBusy,      // ClipboardOpen fails: another program holds the clipboard
    ClipboardReplaced,  // just before ClipboardOpen, another program puts its own text there
    ClipboardSet,       // ClipboardSet fails
    Sockets,            // Windows Sockets start-up fails
    kCount
};

// When a fault strikes: at the Nth call from now (at, 1 = the next), or at every call while
// always is set; with path set only calls on that file count, and with from set only reads
// that reach that byte. fired says whether it struck since it was armed.
struct FaultPoint {
    long at = 0;
    bool always = false;
    std::string path;
    std::uint64_t from = 0;
    bool fired = false;
};

// The fault point of a kind, to arm or to read.
FaultPoint& Faults(Fault kind);
// Arms the kind for the Nth call from now (n 0: disarms it).
void FailAt(Fault kind, long n);
// Arms the kind for every call (on that file only, when a path is given).
void FailAlways(Fault kind, const std::string& path = std::string());
// Disarms the kind; whether it fired while it was armed.
bool Disarm(Fault kind);
void DisarmAll();
// The back end's own question at the call a kind strikes: whether it strikes this one (on
// the file at path, null for none; for a read, one that reaches byte reach).
bool Strikes(Fault kind, const char* path = nullptr, std::uint64_t reach = 0);

struct Message {
    std::string text;
    unsigned type;
};

// Back to a clean state: empty clipboard, no messages, cursor at rest, no faults armed, all
// global blocks freed, no dialog scripts or layouts, an empty registry. Registered format
// numbers stay.
void Reset();

// The back end's own work stands for the system's, which reports exhaustion in its results:
// heap allocations inside it are not the core's, and the heap fault leaves them alone. The
// core's code that the back end calls (a dialog's events) counts again inside a CoreScope.
class BackEndScope {
public:
    BackEndScope();
    BackEndScope(const BackEndScope&) = delete;
    BackEndScope& operator=(const BackEndScope&) = delete;
    ~BackEndScope();
};
class CoreScope {
public:
    CoreScope();
    CoreScope(const CoreScope&) = delete;
    CoreScope& operator=(const CoreScope&) = delete;
    ~CoreScope();

private:
    int m_depth;
};
// True when the heap allocation about to be made is the core's and the heap fault strikes it.
bool ShouldFailHeapAllocation();
const std::vector<Message>& Messages();
void ClearMessages();

int WaitCursorDepth();       // begins minus ends; 0 when balanced
int WaitCursorBegins();      // begins since Reset

std::size_t LiveBlocks();    // global blocks not freed (the clipboard's own included)
std::size_t ClipboardBlocks();
std::size_t LockedBlocks();   // global blocks locked at least once more than unlocked

std::vector<unsigned> ClipboardFormats();
bool ClipboardBytes(unsigned format, std::string& out);
void PutClipboardText(const std::string& text);  // as another program would
constexpr const char* kForeignText = "another program's text\n";  // what ClipboardReplaced puts
unsigned FormatNumber(const std::string& name);  // 0 when not registered
std::string FormatName(unsigned format);         // "#n" when not registered

// ---- dialogs ----------------------------------------------------------------------
// A dialog runs in memory: its controls are records (text, check state, limit, rectangle,
// bound grid view) and the focus is the id of a control. Each dialog that opens takes the
// next queued script, which plays the user; a dialog without a script, or still open when
// its script returns, is cancelled as by the close box.

struct HeadlessDialog;

// The user in front of one running dialog. Actions on a dialog that has ended do nothing;
// its controls can still be read until the script returns.
class DialogUser {
public:
    explicit DialogUser(HeadlessDialog& dialog) : m_d(dialog) {}

    unsigned TemplateId() const;
    bool IsOpen() const;
    int Result() const;  // what the dialog ended with; 0 while it is open

    std::string Text(int id) const;        // an edit box, or a combo box's edit part
    void SetText(int id, const std::string& text);  // as a program sets it: no limit
    void Type(int id, const std::string& text);     // typed over the old text, cut at the limit
    int TextLimit(int id) const;           // bytes; 0 when the program set none
    int Check(int id) const;
    void SetCheck(int id, int state);      // clicks the check box to that state
    bool IsEnabled(int id) const;
    int Focus() const;                     // the control the program focused last, 0 when none
    sys::Rect ControlRect(int id) const;   // in the dialog's client coordinates

    GridView* Grid(int id) const;          // the view bound to that control, null when none
    void NameColumn(int gridId, int column, const std::string& name);  // through the view

    void Press(int id);                    // a button: OK runs OnOK, Cancel OnCancel
    void PressOK() { Press(1); }
    void PressCancel() { Press(2); }
    void Resize(int cx, int cy);           // the client area's new size, then WM_SIZE

    // The message boxes shown since the dialog opened (validation messages among them).
    std::vector<Message> Messages() const;

private:
    HeadlessDialog& m_d;
};

using DialogScript = std::function<void(DialogUser&)>;

// Queues the script that answers the next dialog to open (scripts are taken in order).
void PushDialogScript(DialogScript script);
std::size_t PendingDialogScripts();
// Template ids of the dialogs run since Reset, in order.
const std::vector<unsigned>& ShownDialogs();

// Where a template's controls lie. With a layout only its controls exist; without one every
// id answers, at an empty rectangle, and the client area is 400 x 300. The client area's
// top-left corner is at screen point (100, 80), so screen and client coordinates differ.
struct DialogLayout {
    sys::Rect client;                   // from (0, 0)
    std::map<int, sys::Rect> controls;  // in client coordinates
};
void SetDialogLayout(unsigned templateId, const DialogLayout& layout);

// ---- registry ---------------------------------------------------------------------
// Keys and value names match without regard to the case of ASCII letters, as on Windows.
// A key exists once a value or a key below it was stored.
void SetRegistryValue(sys::RegistryRoot root, const std::string& key, const std::string& valueName,
                      const std::string& bytes);
void CreateRegistryKey(sys::RegistryRoot root, const std::string& key);
void DenyRegistryKey(sys::RegistryRoot root, const std::string& key);  // opening it is refused
std::size_t OpenRegistryKeys();  // opened and not yet closed

// Parts of Reset.
void ResetDialogs();
void ResetRegistry();

}  // namespace vorlane::headless
