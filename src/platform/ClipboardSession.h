// ClipboardSession: the clipboard held open for one scope, with a short retry while busy.
#pragma once

#include <cstdint>

namespace vorlane {

class ClipboardSession {
public:
    ClipboardSession();  // tries to open; see IsOpen
    ClipboardSession(const ClipboardSession&) = delete;
    ClipboardSession& operator=(const ClipboardSession&) = delete;
    ~ClipboardSession();
    bool IsOpen() const { return m_open; }
    // Closes it now; the sequence number the session left (see sys::ClipboardClose).
    std::uint32_t Close();

private:
    bool m_open = false;
};

}  // namespace vorlane
