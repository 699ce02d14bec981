#include "platform/framework/application.h"

#include "platform/web/web_browser_api.h"
#include "platform/window/message_loop.h"

namespace {

CWinApp* g_app = nullptr;

// The same status as a display that cannot be opened: the program could not do its work.
constexpr int kDisplayLostExitCode = 1;

}  // namespace

CWinApp::CWinApp(LPCWSTR appName) : m_pszAppName(appName) {
    g_app = this;
}

CWinApp::~CWinApp() {
    if (g_app == this) {
        g_app = nullptr;
    }
}

int CWinApp::Run() {
    MSG msg;
    while (::GetMessageW(&msg, nullptr, 0, 0)) {
        platform::wm::DeliverMessage(&msg);
    }
    m_nExitCode = static_cast<int>(msg.wParam);
    return ExitInstance();
}

CWinApp* AfxGetApp() {
    return g_app;
}

void AfxEnableControlContainer() {
    platform::web::RegisterWebBrowserClass();
}

HINSTANCE AfxGetInstanceHandle() {
    // Resources are linked into the program: any non-null handle names them.
    static int module;
    return reinterpret_cast<HINSTANCE>(&module);
}

HINSTANCE AfxGetResourceHandle() {
    return AfxGetInstanceHandle();
}

namespace platform {

int RunApplication() {
    CWinApp* app = AfxGetApp();
    if (!app) {
        return 1;
    }
    const int code = app->InitInstance() ? app->Run() : app->ExitInstance();
    // Loops end without WM_QUIT when the display goes away; that is a failure, not a close.
    return wm::ProgramMustEnd() ? kDisplayLostExitCode : code;
}

}  // namespace platform
