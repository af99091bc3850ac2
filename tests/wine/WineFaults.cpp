// The failing replacements of the DLL's imports and the table of the imports each fault kind
// patches.
#include "tests/wine/WineFaults.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace vorlane::test {

namespace {

// The Nth call from now of a patched function fails (0: none).
long g_failAt = 0;
// A busy clipboard stays busy for the server's whole wait (its open retries).
constexpr int kBusyCalls = 100;
int g_busyLeft = 0;

bool Hit()
{
    return g_failAt > 0 && --g_failAt == 0;
}

HGLOBAL WINAPI FailGlobalAlloc(UINT flags, SIZE_T bytes)
{
    if (Hit()) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    return GlobalAlloc(flags, bytes);
}

HGLOBAL WINAPI FailGlobalReAlloc(HGLOBAL block, SIZE_T bytes, UINT flags)
{
    if (Hit()) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    return GlobalReAlloc(block, bytes, flags);
}

LPVOID WINAPI FailGlobalLock(HGLOBAL block)
{
    return Hit() ? nullptr : GlobalLock(block);
}

BOOL WINAPI FailOpenClipboard(HWND owner)
{
    if (Hit())
        g_busyLeft = kBusyCalls;
    if (g_busyLeft > 0) {
        --g_busyLeft;
        return FALSE;
    }
    return OpenClipboard(owner);
}

// Another program's text, put there as the test program's own (its imports are not patched).
void PutForeignText()
{
    if (!OpenClipboard(nullptr))
        return;
    EmptyClipboard();
    const std::size_t n = std::strlen(kForeignClipboardText) + 1;
    if (HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, n)) {
        std::memcpy(GlobalLock(h), kForeignClipboardText, n);
        GlobalUnlock(h);
        if (!SetClipboardData(CF_TEXT, h))
            GlobalFree(h);
    }
    CloseClipboard();
}

BOOL WINAPI ReplaceBeforeOpenClipboard(HWND owner)
{
    if (Hit())
        PutForeignText();
    return OpenClipboard(owner);
}

HANDLE WINAPI FailSetClipboardData(UINT format, HANDLE block)
{
    return Hit() ? nullptr : SetClipboardData(format, block);
}

BOOL WINAPI FailSetFilePointerEx(HANDLE file, LARGE_INTEGER to, PLARGE_INTEGER at, DWORD from)
{
    if (Hit()) {
        SetLastError(ERROR_SEEK);
        return FALSE;
    }
    return SetFilePointerEx(file, to, at, from);
}

BOOL WINAPI FailGetFileSizeEx(HANDLE file, PLARGE_INTEGER size)
{
    if (Hit()) {
        SetLastError(ERROR_GEN_FAILURE);
        return FALSE;
    }
    return GetFileSizeEx(file, size);
}

// A real second writer: as the server's read of the file begins, another handle to the file
// (as another program has one) cuts it to half its length, or adds a line at its end.
bool g_grow = false;

BOOL WINAPI ChangeThenReadFile(HANDLE file, LPVOID buffer, DWORD count, LPDWORD got, LPOVERLAPPED at)
{
    if (Hit()) {
        HANDLE writer = ReOpenFile(file, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, 0);
        EXPECT_NE(writer, INVALID_HANDLE_VALUE) << "a second writer's handle";
        LARGE_INTEGER size{};
        GetFileSizeEx(writer, &size);
        LARGE_INTEGER to{};
        to.QuadPart = g_grow ? size.QuadPart : size.QuadPart / 2;
        SetFilePointerEx(writer, to, nullptr, FILE_BEGIN);
        static const char kLine[] = "1300 1310 added\r\n";
        DWORD written = 0;
        EXPECT_TRUE(g_grow ? WriteFile(writer, kLine, sizeof kLine - 1, &written, nullptr) : SetEndOfFile(writer));
        CloseHandle(writer);
    }
    return ReadFile(file, buffer, count, got, at);
}

BOOL WINAPI CutThenReadFile(HANDLE file, LPVOID buffer, DWORD count, LPDWORD got, LPOVERLAPPED at)
{
    g_grow = false;
    return ChangeThenReadFile(file, buffer, count, got, at);
}

BOOL WINAPI GrowThenReadFile(HANDLE file, LPVOID buffer, DWORD count, LPDWORD got, LPOVERLAPPED at)
{
    g_grow = true;
    return ChangeThenReadFile(file, buffer, count, got, at);
}

void* __cdecl FailMalloc(std::size_t n)
{
    return Hit() ? nullptr : std::malloc(n);
}

void* __cdecl FailCalloc(std::size_t count, std::size_t n)
{
    return Hit() ? nullptr : std::calloc(count, n);
}

void* __cdecl FailRealloc(void* p, std::size_t n)
{
    return Hit() ? nullptr : std::realloc(p, n);
}

struct Replacement {
    const char* dll;
    const char* function;
    void* with;
    bool required;  // the DLL imports it (calloc it may not)
};

struct KindImports {
    FaultKind kind;
    Replacement imports[3];
};

template <class F>
void* As(F* f)
{
    return reinterpret_cast<void*>(f);
}

// Every heap allocation of the DLL goes through its C runtime's malloc, calloc and realloc
// (operator new among them).
const KindImports kKinds[] = {
    {FaultKind::MemoryAlloc, {{"KERNEL32.dll", "GlobalAlloc", As(&FailGlobalAlloc), true}}},
    {FaultKind::MemoryReAlloc, {{"KERNEL32.dll", "GlobalReAlloc", As(&FailGlobalReAlloc), true}}},
    {FaultKind::MemoryLock, {{"KERNEL32.dll", "GlobalLock", As(&FailGlobalLock), true}}},
    {FaultKind::ClipboardBusy, {{"USER32.dll", "OpenClipboard", As(&FailOpenClipboard), true}}},
    {FaultKind::ClipboardReplaced, {{"USER32.dll", "OpenClipboard", As(&ReplaceBeforeOpenClipboard), true}}},
    {FaultKind::ClipboardSet, {{"USER32.dll", "SetClipboardData", As(&FailSetClipboardData), true}}},
    {FaultKind::FileSeek, {{"KERNEL32.dll", "SetFilePointerEx", As(&FailSetFilePointerEx), true}}},
    {FaultKind::FileLength, {{"KERNEL32.dll", "GetFileSizeEx", As(&FailGetFileSizeEx), true}}},
    {FaultKind::FileCut, {{"KERNEL32.dll", "ReadFile", As(&CutThenReadFile), true}}},
    {FaultKind::FileGrown, {{"KERNEL32.dll", "ReadFile", As(&GrowThenReadFile), true}}},
    {FaultKind::Heap,
     {{"msvcrt.dll", "malloc", As(&FailMalloc), true},
      {"msvcrt.dll", "calloc", As(&FailCalloc), false},
      {"msvcrt.dll", "realloc", As(&FailRealloc), true}}},
};

}  // namespace

bool WineFaults::Arm(FaultKind kind, long n)
{
    Disarm();
    const KindImports* found = nullptr;
    for (const KindImports& k : kKinds) {
        if (k.kind == kind)
            found = &k;
    }
    if (!found)
        return false;
    HMODULE dll = GetModuleHandleA("Vorlane.dll");
    EXPECT_TRUE(dll) << "the DLL is not loaded";
    for (const Replacement& r : found->imports) {
        if (!r.dll)
            break;
        auto patch = std::make_unique<ImportPatch>(dll, r.dll, r.function, r.with);
        EXPECT_TRUE(patch->IsPatched() || !r.required) << "the DLL imports no " << r.function;
        m_patches.push_back(std::move(patch));
    }
    g_failAt = n;
    g_busyLeft = 0;
    m_armed = true;
    return true;
}

bool WineFaults::Disarm()
{
    m_patches.clear();
    const bool fired = m_armed && g_failAt == 0;
    m_armed = false;
    g_failAt = 0;
    g_busyLeft = 0;
    return fired;
}

}  // namespace vorlane::test
