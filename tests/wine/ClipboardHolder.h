// ClipboardHolder: another thread that holds the clipboard open, as a busy program would.
#pragma once

#include "platform/win32/UniqueHandle.h"

namespace vorlane::test {

class ClipboardHolder {
public:
    ClipboardHolder();  // returns once the helper thread holds the clipboard
    ClipboardHolder(const ClipboardHolder&) = delete;
    ClipboardHolder& operator=(const ClipboardHolder&) = delete;
    ~ClipboardHolder();  // lets go and waits for the thread
    bool Holds() const { return m_holds; }

private:
    static DWORD WINAPI Run(void* self);

    win32::UniqueKernel m_ready;
    win32::UniqueKernel m_release;
    win32::UniqueKernel m_thread;
    bool m_holds = false;
};

}  // namespace vorlane::test
