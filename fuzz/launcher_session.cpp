#include "fuzz/launcher_session.h"

#include <cstdlib>

#include "app/launcher_app.h"
#include "browser/gs_dialog.h"
#include "fuzz/check.h"
#include "launcher/launcher_settings.h"
#include "platform/codepage/codepage.h"

namespace fuzz {

namespace {

LauncherSession* session = nullptr;

// Ends the run before the program's statics go, as a test does, so that the process can end
// and its leak check sees only what was really lost.
void EndSession() {
    delete session;
    session = nullptr;
    delete theApp.m_pGsDialog;
    theApp.m_pGsDialog = nullptr;
}

}  // namespace

LauncherSession& LauncherSession::Get() {
    if (!session) {
        session = new LauncherSession();
        std::atexit(EndSession);
    }
    return *session;
}

LauncherSession::LauncherSession() {
    Web().SetPage(LauncherSettings::loginPageUrl, L"用户名 密码 登录");
    Web().SetPage(kGamePage, L"game");
    driver_.RunProgram([] {
        theApp.InitInstance();
        theApp.ExitInstance();
    });
    Check(Launcher() != nullptr, "the launcher did not start: no launcher window");
    FinishLoads();
    driver_.OnProgramThread(
        [] { Launcher()->m_explorer.Navigate(kGamePage, nullptr, nullptr, nullptr, nullptr); });
    FinishLoads();
    Check(Launcher()->m_bGameLayout == 1, "the game page did not open the game layout");
    // The first tick of the game window's timer makes the chat window and its browser.
    driver_.Advance(400);
    Check(ChatBrowser() != nullptr, "no chat browser");
    FinishLoads();
    // What the cases change is read from the windows, not seen: hidden, the launcher window is
    // not painted again after every case, which would take most of the run.
    driver_.OnProgramThread([] { ShowWindow(Launcher()->m_hWnd, SW_HIDE); });
}

CForeDialog* LauncherSession::Launcher() {
    return static_cast<CForeDialog*>(theApp.m_pForeDialog);
}

HWND LauncherSession::ChatBrowser() {
    return theApp.m_gsExplorer.m_hWnd;
}

void LauncherSession::FinishLoads() {
    Web().FinishLoads();
    driver_.RunUntilIdle();
}

void LauncherSession::Forget() {
    FinishLoads();
    Web().Reset();
}

void LauncherSession::LoadInChat(const std::wstring& address, const std::wstring& body) {
    Web().SetPage(address, body);
    driver_.OnProgramThread([address] {
        theApp.m_gsExplorer.Navigate(address.c_str(), nullptr, nullptr, nullptr, nullptr);
    });
    FinishLoads();
}

std::wstring WideFromUtf8(const std::string& bytes) {
    std::wstring wide(bytes.size(), L'\0');
    const int chars = bytes.empty() ? 0
                                    : MultiByteToWideChar(
                                          CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()),
                                          wide.data(), static_cast<int>(wide.size()));
    wide.resize(static_cast<size_t>(chars > 0 ? chars : 0));
    return wide;
}

}  // namespace fuzz
