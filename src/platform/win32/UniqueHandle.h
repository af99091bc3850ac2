// UniqueHandle: sole owner of one Win32 handle (key, global block, BSTR, kernel object, window, clipboard).
#pragma once

#include <windows.h>
#include <oleauto.h>

#include <utility>

namespace vorlane::win32 {

// Traits give the handle's type, its empty value and how it is closed.
template <class Traits>
class UniqueHandle {
public:
    using Type = typename Traits::Type;

    UniqueHandle() = default;
    explicit UniqueHandle(Type h) : m_h(h) {}
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;
    UniqueHandle(UniqueHandle&& o) noexcept : m_h(o.Release()) {}
    UniqueHandle& operator=(UniqueHandle&& o) noexcept
    {
        if (this != &o)
            Reset(o.Release());
        return *this;
    }
    ~UniqueHandle() { Reset(); }

    Type Get() const { return m_h; }
    // Closes what is held and gives the address for an API that returns a new handle.
    Type* Put()
    {
        Reset();
        return &m_h;
    }
    Type Release() { return std::exchange(m_h, Traits::Empty()); }
    void Reset(Type h = Traits::Empty())
    {
        if (m_h != Traits::Empty())
            Traits::Close(m_h);
        m_h = h;
    }
    explicit operator bool() const { return m_h != Traits::Empty(); }

private:
    Type m_h = Traits::Empty();
};

struct KeyTraits {
    using Type = HKEY;
    static Type Empty() { return nullptr; }
    static void Close(Type h) { RegCloseKey(h); }
};

struct GlobalTraits {
    using Type = HGLOBAL;
    static Type Empty() { return nullptr; }
    static void Close(Type h) { GlobalFree(h); }
};

struct BstrTraits {
    using Type = BSTR;
    static Type Empty() { return nullptr; }
    static void Close(Type h) { SysFreeString(h); }
};

// Files: CreateFile reports failure as INVALID_HANDLE_VALUE.
struct FileTraits {
    using Type = HANDLE;
    static Type Empty() { return INVALID_HANDLE_VALUE; }
    static void Close(Type h) { CloseHandle(h); }
};

// Threads, events and other kernel objects: failure is a null handle.
struct KernelTraits {
    using Type = HANDLE;
    static Type Empty() { return nullptr; }
    static void Close(Type h) { CloseHandle(h); }
};

struct WindowTraits {
    using Type = HWND;
    static Type Empty() { return nullptr; }
    static void Close(Type h) { DestroyWindow(h); }
};

struct HookTraits {
    using Type = HHOOK;
    static Type Empty() { return nullptr; }
    static void Close(Type h) { UnhookWindowsHookEx(h); }
};

struct LibraryTraits {
    using Type = HMODULE;
    static Type Empty() { return nullptr; }
    static void Close(Type h) { FreeLibrary(h); }
};

// The clipboard held open by this thread: true while open.
struct ClipboardTraits {
    using Type = bool;
    static Type Empty() { return false; }
    static void Close(Type) { CloseClipboard(); }
};

using UniqueKey = UniqueHandle<KeyTraits>;
using UniqueGlobal = UniqueHandle<GlobalTraits>;
using UniqueBstr = UniqueHandle<BstrTraits>;
using UniqueFile = UniqueHandle<FileTraits>;
using UniqueKernel = UniqueHandle<KernelTraits>;
using UniqueWindow = UniqueHandle<WindowTraits>;
using UniqueHook = UniqueHandle<HookTraits>;
using UniqueLibrary = UniqueHandle<LibraryTraits>;
using UniqueClipboard = UniqueHandle<ClipboardTraits>;

// The bytes of a global block, borrowed, locked for one scope; null when the lock failed.
class LockedGlobal {
public:
    explicit LockedGlobal(HGLOBAL block) : m_h(block), m_p(block ? GlobalLock(block) : nullptr) {}
    LockedGlobal(const LockedGlobal&) = delete;
    LockedGlobal& operator=(const LockedGlobal&) = delete;
    ~LockedGlobal()
    {
        if (m_p)
            GlobalUnlock(m_h);
    }
    const char* Bytes() const { return static_cast<const char*>(m_p); }
    explicit operator bool() const { return m_p != nullptr; }

private:
    HGLOBAL m_h;
    void* m_p;
};

}  // namespace vorlane::win32
