// CImportServerApp: sockets, the kit's formats and the control container at start-up.
#include "automation/ImportServerApp.h"

#include "kit/KitFormat.h"
#include "platform/MessageBox.h"
#include "platform/Sys.h"

namespace vorlane {

namespace {
// Start-up is attempted once per object: sockets come first, and later InitInstance calls return
// the remembered state.
constexpr unsigned IDS_SOCKETS_INIT_FAILED = 101;
}

bool CImportServerApp::InitInstance()
{
    if (m_ran)
        return m_started;
    // Set before the attempt, so a failed start is not retried and its message is not repeated.
    m_ran = true;
    if (!sys::StartSockets()) {
        AfxMessageBox(IDS_SOCKETS_INIT_FAILED, sys::kMbOk);
        ExitInstance();
        return false;
    }
    Ostrevantine_LinkRes();
    sys::EnableControlContainer();
    m_started = true;
    return true;
}

int CImportServerApp::ExitInstance()
{
    // A failed start leaves no sockets to stop.
    if (m_started)
        sys::StopSockets();
    m_started = false;
    return 0;
}

CImportServerApp& TheApp()
{
    static CImportServerApp app;
    return app;
}

}  // namespace vorlane
