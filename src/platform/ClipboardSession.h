// ClipboardSession: the clipboard held open for one scope, with a short retry while busy.
#pragma once

namespace vorlane {

class ClipboardSession {
public:
    ClipboardSession();  // tries to open; see IsOpen
    ClipboardSession(const ClipboardSession&) = delete;
    ClipboardSession& operator=(const ClipboardSession&) = delete;
    ~ClipboardSession();
    bool IsOpen() const { return m_open; }

private:
    bool m_open = false;
};

}  // namespace vorlane
