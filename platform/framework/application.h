// CWinApp: the one application object, and the entry point that runs it.
#pragma once

#include "platform/framework/window_object.h"

constexpr DWORD AFX_RESTART_MANAGER_SUPPORT_RESTART = 0x01;

class CWinApp : public CCmdTarget {
public:
    explicit CWinApp(LPCWSTR appName = nullptr);
    ~CWinApp() override;

    virtual BOOL InitInstance() { return TRUE; }
    virtual int ExitInstance() { return m_nExitCode; }
    virtual int Run();

    CWnd* m_pMainWnd = nullptr;
    DWORD m_dwRestartManagerSupportFlags = 0;
    LPCWSTR m_pszAppName = nullptr;

protected:
    int m_nExitCode = 0;
};

CWinApp* AfxGetApp();
void AfxEnableControlContainer();

namespace platform {

// Runs the application object as the platform's entry point does: InitInstance, then either
// ExitInstance at once (InitInstance returned FALSE) or the message loop. Returns the exit code,
// or 1 when the loops ended because the display went away.
int RunApplication();

}  // namespace platform
