// The helper thread of ClipboardHolder.
#include "tests/wine/ClipboardHolder.h"

namespace vorlane::test {

namespace {
// A helper thread opens the clipboard, signals m_ready whether or not it got it, and keeps it
// until the destructor sets m_release; opening and closing stay on that thread because an open
// clipboard belongs to it.
constexpr int kOpenTries = 100;
constexpr DWORD kThreadWaitMs = 10000;
}

ClipboardHolder::ClipboardHolder()
    : m_ready(CreateEventA(nullptr, TRUE, FALSE, nullptr)),
      m_release(CreateEventA(nullptr, TRUE, FALSE, nullptr))
{
    m_thread.Reset(CreateThread(nullptr, 0, Run, this, 0, nullptr));
    if (m_thread)
        WaitForSingleObject(m_ready.Get(), kThreadWaitMs);
}

ClipboardHolder::~ClipboardHolder()
{
    SetEvent(m_release.Get());
    if (m_thread)
        WaitForSingleObject(m_thread.Get(), kThreadWaitMs);
}

DWORD WINAPI ClipboardHolder::Run(void* p)
{
    ClipboardHolder& self = *static_cast<ClipboardHolder*>(p);
    // 100 tries 10 ms apart give up after about a second.
    for (int i = 0; i < kOpenTries && !self.m_holds; ++i) {
        self.m_holds = OpenClipboard(nullptr) != FALSE;
        if (!self.m_holds)
            Sleep(10);
    }
    SetEvent(self.m_ready.Get());
    WaitForSingleObject(self.m_release.Get(), INFINITE);
    if (self.m_holds)
        CloseClipboard();
    return 0;
}

}  // namespace vorlane::test
