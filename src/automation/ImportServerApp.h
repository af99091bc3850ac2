// CImportServerApp: the module object; start-up and shut-down of the server.
#pragma once

namespace vorlane {

class CImportServerApp {
public:
    // Runs once before the first object or registration is served. False when the server
    // cannot start (the user has been told); nothing can be created then.
    bool InitInstance();
    int ExitInstance();

    bool IsStarted() const { return m_started; }
    bool HasRun() const { return m_ran; }

private:
    bool m_ran = false;
    bool m_started = false;
};

CImportServerApp& TheApp();

}  // namespace vorlane
