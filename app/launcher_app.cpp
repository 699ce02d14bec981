#include "app/launcher_app.h"

#include "launcher/back_dialog.h"
#include "platform/framework/framework.h"
#include "platform/gdi/gdiplus.h"
#include "util/md5.h"
#include "util/text_encoding.h"

CLauncherApp theApp;
ULONG_PTR g_gdiplusToken = 0;

CLauncherApp::CLauncherApp() : CWinApp(nullptr) {
    m_dwRestartManagerSupportFlags = AFX_RESTART_MANAGER_SUPPORT_RESTART;
}

wchar_t* CLauncherApp::AnsiToWide(std::string text, int mode) {
    return ::AnsiToWide(text, mode);
}

std::string CLauncherApp::WideToAnsi(CString text) {
    return ::WideToAnsi(text);
}

std::string CLauncherApp::Md5Hex(std::string bytes) {
    return ::Md5Hex(bytes);
}

BOOL CLauncherApp::InitInstance() {
    INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    CWinApp::InitInstance();
    AfxEnableControlContainer();

    Gdiplus::GdiplusStartupInput gdiplusInput;
    Gdiplus::GdiplusStartup(&g_gdiplusToken, &gdiplusInput, nullptr);

    {
        // The background window's modal loop is the program's main loop.
        CBackDialog background;
        m_pMainWnd = &background;
        background.DoModal();
        m_pMainWnd = nullptr;
    }
    return FALSE;
}

int CLauncherApp::ExitInstance() {
    Gdiplus::GdiplusShutdown(g_gdiplusToken);
    return CWinApp::ExitInstance();
}
