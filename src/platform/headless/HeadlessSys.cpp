// The headless back end: in-memory clipboard and memory blocks, recorded messages,
// a counted wait cursor, real files, and the fault hooks the tests set.
#include <sched.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <set>
#include <string>

#include "platform/Sys.h"
#include "platform/headless/Headless.h"

namespace vorlane {

// The objects behind the seam's handles.
// A block's bytes are left as the heap gives them, as the system leaves a block it did not
// zero; blocks up to kMarkedBytes are filled with 0xCD first, so that a test reading bytes
// nobody wrote sees them plainly. Large blocks are not filled: the system spends no pass over
// them either, and a host's import and Copy should not be timed with one.
struct sys::MemoryObject {
    static constexpr std::size_t kMarkedBytes = 1 << 20;

    std::unique_ptr<char[]> bytes;
    std::size_t size = 0;
    std::size_t capacity = 0;  // grows as a vector's does, so a block grown in steps is not copied each time
    int locks = 0;

    // Resizes to n bytes, keeping the first ones; throws bad_alloc, leaving the block as it was.
    void Resize(std::size_t n, bool zero)
    {
        if (n > capacity) {
            const std::size_t wanted = capacity && n < 2 * capacity ? 2 * capacity : n;
            std::unique_ptr<char[]> grown(new char[wanted ? wanted : 1]);
            if (size)
                std::memcpy(grown.get(), bytes.get(), size < n ? size : n);
            bytes = std::move(grown);
            capacity = wanted;
        }
        if (n > size) {
            if (zero)
                std::memset(bytes.get() + size, 0, n - size);
            else if (n <= kMarkedBytes)
                std::memset(bytes.get() + size, 0xCD, n - size);
        }
        size = n;
    }
};

struct sys::FileObject {
    std::FILE* fp;
    std::string path;
};

namespace {

using Block = sys::MemoryObject;
using File = sys::FileObject;

struct State {
    std::set<Block*> blocks;
    std::map<unsigned, Block*> clipboard;  // format -> block owned by the clipboard
    std::map<std::string, unsigned> formats;
    unsigned nextFormat = 0xC000;
    bool clipboardOpen = false;
    std::uint32_t clipboardSequence = 1;
    bool sessionChanged = false;  // the open session emptied or set the clipboard
    std::vector<headless::Message> messages;
    int cursorDepth = 0;
    int cursorBegins = 0;
    headless::FaultPoint faults[static_cast<int>(headless::Fault::kCount)];
};

State& S()
{
    static State s;
    return s;
}

Block* AsBlock(sys::MemHandle b)
{
    return S().blocks.count(b) ? b : nullptr;
}

void FreeBlock(Block* b)
{
    S().blocks.erase(b);
    delete b;
}

void EmptyClipboardBlocks()
{
    for (auto& [format, block] : S().clipboard)
        FreeBlock(block);
    S().clipboard.clear();
    ++S().clipboardSequence;
}

// Windows' errors for an open that fails, with the file causes they map to.
constexpr unsigned long kErrorFileNotFound = 2;
constexpr unsigned long kErrorPathNotFound = 3;
constexpr unsigned long kErrorAccessDenied = 5;
constexpr unsigned long kErrorSharingViolation = 32;
constexpr unsigned long kErrorInvalidName = 123;
constexpr unsigned long kErrorFilenameTooLong = 206;

// Characters Windows refuses in a file name; the headless back end refuses them as well, so
// a path that fails there fails here alike.
bool HasInvalidNameChar(const char* path)
{
    for (const char* p = path; *p; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c < 0x20 || std::strchr("<>\"|?*", c))
            return true;
    }
    return false;
}

// What Windows answers before it reaches the file: an empty or malformed name, a directory
// (not a file to read), a file another program holds open without sharing.
sys::FileResult RefusedOpen(const char* path)
{
    if (!path || !*path || HasInvalidNameChar(path))
        return {sys::kFileBadPath, kErrorInvalidName};
    struct stat st {};
    if (::stat(path, &st) == 0 && S_ISDIR(st.st_mode))
        return {sys::kFileAccessDenied, kErrorAccessDenied};
    if (headless::Strikes(headless::Fault::FileLocked, path))
        return {sys::kFileSharingViolation, kErrorSharingViolation};
    return {};
}

// The system's error of a failed open as Windows reports it: a missing file in an existing
// folder is not found, a missing folder is a bad path.
bool FolderExists(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    struct stat st {};
    return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

sys::FileResult OpenFailure(const char* path, int error)
{
    switch (error) {
    case ENOENT:
        if (!FolderExists(path))
            return {sys::kFileBadPath, kErrorPathNotFound};
        return {sys::kFileNotFound, kErrorFileNotFound};
    case ENOTDIR: return {sys::kFileBadPath, kErrorPathNotFound};
    case ENAMETOOLONG: return {sys::kFileBadPath, kErrorFilenameTooLong};
    case EACCES:
    case EPERM: return {sys::kFileAccessDenied, kErrorAccessDenied};
    case EMFILE:
    case ENFILE: return {sys::kFileTooManyOpen, 4};
    default: return {sys::kFileGeneric, static_cast<unsigned long>(error)};
    }
}

bool ReadFails(const File& f, std::uint64_t offset, std::uint32_t count)
{
    return headless::Strikes(headless::Fault::FileRead, f.path.c_str(), offset + count);
}

// Another program changes the file on disk as a read of it begins (FileCut, FileGrown). The
// stream then forgets what it had read ahead, as the system's reads would not have it.
void ChangeBeforeRead(File& f)
{
    const bool cut = headless::Strikes(headless::Fault::FileCut, f.path.c_str());
    const bool grow = headless::Strikes(headless::Fault::FileGrown, f.path.c_str());
    if (!cut && !grow)
        return;
    struct stat st {};
    if (cut && (::stat(f.path.c_str(), &st) != 0 || ::truncate(f.path.c_str(), st.st_size / 2) != 0))
        std::abort();  // the test's own file: it can always be cut
    if (grow) {
        std::FILE* out = std::fopen(f.path.c_str(), "ab");
        if (!out || std::fputs("1300 1310 added\n", out) < 0 || std::fclose(out) != 0)
            std::abort();
    }
    const off_t at = ftello(f.fp);
    if (!std::freopen(f.path.c_str(), "rb", f.fp) || fseeko(f.fp, at, SEEK_SET) != 0)
        std::abort();
}

}  // namespace

namespace sys {

FileResult FileOpenRead(const char* path, FileHandle* out)
{
    const headless::BackEndScope backEnd;
    *out = nullptr;
    if (const FileResult refused = RefusedOpen(path); refused.cause != kFileNone)
        return refused;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> fp(std::fopen(path, "rb"), &std::fclose);
    if (!fp)
        return OpenFailure(path, errno);
    *out = new File{fp.get(), path};  // the file record closes it from here
    fp.release();
    return {};
}

FileResult FileLength(FileHandle f, std::uint64_t* length)
{
    const headless::BackEndScope backEnd;
    if (headless::Strikes(headless::Fault::FileHuge, f->path.c_str())) {
        *length = 3ull << 30;
        return {};
    }
    if (headless::Strikes(headless::Fault::FileLength, f->path.c_str()))
        return {kFileHardIO, 31};  // ERROR_GEN_FAILURE
    const off_t at = ftello(f->fp);
    if (fseeko(f->fp, 0, SEEK_END) != 0)
        return {kFileBadSeek, 0};
    *length = static_cast<std::uint64_t>(ftello(f->fp));
    fseeko(f->fp, at, SEEK_SET);
    return {};
}

FileResult FileSeek(FileHandle f, std::uint64_t position)
{
    const headless::BackEndScope backEnd;
    if (headless::Strikes(headless::Fault::FileSeek, f->path.c_str()))
        return {kFileBadSeek, 25};  // ERROR_SEEK
    if (fseeko(f->fp, static_cast<off_t>(position), SEEK_SET) != 0)
        return {kFileBadSeek, 0};
    return {};
}

FileResult FileRead(FileHandle f, void* buffer, std::uint32_t count, std::uint32_t* got)
{
    const headless::BackEndScope backEnd;
    *got = 0;
    ChangeBeforeRead(*f);
    if (ReadFails(*f, static_cast<std::uint64_t>(ftello(f->fp)), count))
        return {kFileHardIO, 23};
    *got = static_cast<std::uint32_t>(std::fread(buffer, 1, count, f->fp));
    if (std::ferror(f->fp))
        return {kFileHardIO, 0};
    return {};
}

FileResult FileReadAt(FileHandle f, std::uint64_t offset, void* buffer, std::uint32_t count, std::uint32_t* got)
{
    const headless::BackEndScope backEnd;
    *got = 0;
    ChangeBeforeRead(*f);
    if (ReadFails(*f, offset, count))
        return {kFileHardIO, 23};
    ssize_t n = -1;
    do
        n = ::pread(fileno(f->fp), buffer, count, static_cast<off_t>(offset));
    while (n < 0 && errno == EINTR);
    if (n < 0)
        return {kFileHardIO, 0};
    *got = static_cast<std::uint32_t>(n);
    return {};
}

void FileClose(FileHandle f)
{
    const headless::BackEndScope backEnd;
    std::fclose(f->fp);
    delete f;
}

// Like the system's, the memory functions report exhaustion as null, never by throwing.
MemHandle MemAlloc(unsigned flags, std::size_t bytes)
{
    const headless::BackEndScope backEnd;
    if (headless::Strikes(headless::Fault::MemAlloc))
        return nullptr;
    try {
        auto b = std::make_unique<Block>();
        b->Resize(bytes, (flags & kGmemZeroInit) != 0);
        S().blocks.insert(b.get());
        return b.release();
    } catch (const std::exception&) {  // bad_alloc, or more than the heap can give
        return nullptr;
    }
}

MemHandle MemReAlloc(MemHandle block, std::size_t bytes)
{
    const headless::BackEndScope backEnd;
    Block* b = AsBlock(block);
    if (!b || headless::Strikes(headless::Fault::MemReAlloc))
        return nullptr;
    try {
        b->Resize(bytes, false);
    } catch (const std::exception&) {  // bad_alloc, or more than the heap can give
        return nullptr;
    }
    return b;
}

void* MemLock(MemHandle block)
{
    const headless::BackEndScope backEnd;
    Block* b = AsBlock(block);
    if (!b || headless::Strikes(headless::Fault::MemLock))
        return nullptr;
    ++b->locks;
    return b->bytes.get();
}

void MemUnlock(MemHandle block)
{
    const headless::BackEndScope backEnd;
    if (Block* b = AsBlock(block); b && b->locks > 0)
        --b->locks;
}

std::size_t MemSize(MemHandle block)
{
    const headless::BackEndScope backEnd;
    Block* b = AsBlock(block);
    return b ? b->size : 0;
}

void MemFree(MemHandle block)
{
    const headless::BackEndScope backEnd;
    if (Block* b = AsBlock(block))
        FreeBlock(b);
}

bool ShouldFailAllocation()
{
    const headless::BackEndScope backEnd;
    return headless::Strikes(headless::Fault::Allocation);
}

unsigned RegisterClipboardFormat(const char* name)
{
    const headless::BackEndScope backEnd;
    auto [it, added] = S().formats.emplace(name, S().nextFormat);
    if (added)
        ++S().nextFormat;
    return it->second;
}

bool ClipboardOpen()
{
    const headless::BackEndScope backEnd;
    if (headless::Strikes(headless::Fault::ClipboardReplaced) && !S().clipboardOpen)
        headless::PutClipboardText(headless::kForeignText);
    if (headless::Strikes(headless::Fault::ClipboardBusy) || S().clipboardOpen)
        return false;
    S().clipboardOpen = true;
    return true;
}

void ClipboardEmpty()
{
    const headless::BackEndScope backEnd;
    EmptyClipboardBlocks();
    S().sessionChanged = true;
}

bool ClipboardSet(unsigned format, MemHandle block)
{
    const headless::BackEndScope backEnd;
    Block* b = AsBlock(block);
    if (!S().clipboardOpen || !b || headless::Strikes(headless::Fault::ClipboardSet))
        return false;
    if (auto it = S().clipboard.find(format); it != S().clipboard.end())
        FreeBlock(it->second);
    S().clipboard[format] = b;
    ++S().clipboardSequence;
    S().sessionChanged = true;
    return true;
}

MemHandle ClipboardGet(unsigned format)
{
    const headless::BackEndScope backEnd;
    auto it = S().clipboard.find(format);
    return it == S().clipboard.end() ? nullptr : it->second;
}

std::uint32_t ClipboardClose()
{
    const headless::BackEndScope backEnd;
    S().clipboardOpen = false;
    if (!S().sessionChanged)
        return 0;
    S().sessionChanged = false;
    ++S().clipboardSequence;  // as the system adds the formats it derives from CF_TEXT
    return S().clipboardSequence;
}

std::uint32_t ClipboardSequence()
{
    const headless::BackEndScope backEnd;
    return S().clipboardSequence;
}

int ShowMessage(const char* text, unsigned type)
{
    const headless::BackEndScope backEnd;
    S().messages.push_back({text ? text : "", type});
    return 1;  // IDOK
}

void BeginWaitCursor()
{
    const headless::BackEndScope backEnd;
    ++S().cursorDepth;
    ++S().cursorBegins;
}

void EndWaitCursor()
{
    const headless::BackEndScope backEnd;
    --S().cursorDepth;
}

const char* LoadResourceString(unsigned id)
{
    const headless::BackEndScope backEnd;
    switch (id) {
    case 101: return "Windows 通信端口初始化失败。";
    default: return "";
    }
}

bool StartSockets()
{
    const headless::BackEndScope backEnd;
    return !headless::Strikes(headless::Fault::Sockets);
}

void StopSockets() {}

void EnableControlContainer() {}

unsigned UsableProcessors()
{
    cpu_set_t mask;
    CPU_ZERO(&mask);
    if (sched_getaffinity(0, sizeof mask, &mask) != 0)
        return 1;
    const int n = CPU_COUNT(&mask);
    return n > 0 ? static_cast<unsigned>(n) : 1;
}

}  // namespace sys

namespace headless {

namespace {
thread_local int t_backEndDepth = 0;
}

BackEndScope::BackEndScope() { ++t_backEndDepth; }
BackEndScope::~BackEndScope() { --t_backEndDepth; }
CoreScope::CoreScope() : m_depth(t_backEndDepth) { t_backEndDepth = 0; }
CoreScope::~CoreScope() { t_backEndDepth = m_depth; }

bool ShouldFailHeapAllocation()
{
    return t_backEndDepth == 0 && Strikes(Fault::Heap);
}

void Reset()
{
    EmptyClipboardBlocks();
    for (Block* b : std::set<Block*>(S().blocks))
        FreeBlock(b);
    S().clipboardOpen = false;
    S().sessionChanged = false;
    S().messages.clear();
    S().cursorDepth = 0;
    S().cursorBegins = 0;
    DisarmAll();
    ResetDialogs();
    ResetRegistry();
}

FaultPoint& Faults(Fault kind) { return S().faults[static_cast<int>(kind)]; }

bool Strikes(Fault kind, const char* path, std::uint64_t reach)
{
    FaultPoint& p = Faults(kind);
    if (!p.always && p.at <= 0)
        return false;
    if (!p.path.empty() && (!path || p.path != path))
        return false;
    if (p.from != 0 && reach <= p.from)
        return false;
    if (!p.always && --p.at != 0)
        return false;
    p.fired = true;
    return true;
}

void FailAt(Fault kind, long n)
{
    Faults(kind) = FaultPoint();
    Faults(kind).at = n;
}

void FailAlways(Fault kind, const std::string& path)
{
    Faults(kind) = FaultPoint();
    Faults(kind).always = true;
    Faults(kind).path = path;
}

void DisarmAll()
{
    for (FaultPoint& p : S().faults)
        p = FaultPoint();
}

bool Disarm(Fault kind)
{
    const bool fired = Faults(kind).fired;
    Faults(kind) = FaultPoint();
    return fired;
}
const std::vector<Message>& Messages() { return S().messages; }
void ClearMessages() { S().messages.clear(); }
int WaitCursorDepth() { return S().cursorDepth; }
int WaitCursorBegins() { return S().cursorBegins; }
std::size_t LiveBlocks() { return S().blocks.size(); }
std::size_t ClipboardBlocks() { return S().clipboard.size(); }

std::size_t LockedBlocks()
{
    std::size_t n = 0;
    for (const Block* b : S().blocks)
        n += b->locks > 0;
    return n;
}

std::vector<unsigned> ClipboardFormats()
{
    std::vector<unsigned> out;
    for (auto& [format, block] : S().clipboard)
        out.push_back(format);
    return out;
}

bool ClipboardBytes(unsigned format, std::string& out)
{
    auto it = S().clipboard.find(format);
    if (it == S().clipboard.end())
        return false;
    out.assign(it->second->bytes.get(), it->second->size);
    return true;
}

void PutClipboardText(const std::string& text)
{
    EmptyClipboardBlocks();
    Block* b = sys::MemAlloc(sys::kGmemMoveable, text.size() + 1);
    std::memcpy(b->bytes.get(), text.c_str(), text.size() + 1);
    S().clipboard[sys::kCfText] = b;
}

unsigned FormatNumber(const std::string& name)
{
    auto it = S().formats.find(name);
    return it == S().formats.end() ? 0 : it->second;
}

std::string FormatName(unsigned format)
{
    for (auto& [name, number] : S().formats) {
        if (number == format)
            return name;
    }
    return "#" + std::to_string(format);
}

}  // namespace headless
}  // namespace vorlane
