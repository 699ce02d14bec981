// The platform's reply from the body text of the page in the chat browser to what the launcher
// takes from it: an accepted reply stores the chat page's address and shows the welcome line,
// anything else changes nothing and leaves the request out. The body is UTF-8; the first byte
// picks the ANSI code page (936 or UTF-8) the reply is read in.
#include <cstdint>
#include <string>

#include "app/launcher_app.h"
#include "browser/gs_dialog.h"
#include "fuzz/check.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/launcher_session.h"
#include "platform/codepage/codepage.h"

namespace {

using fuzz::Check;
constexpr const wchar_t* kReplyPage =
    L"http://127.0.0.1:18080/client.html?platform=121135&gkey=kedo&skey=s12&type=1,2,4";
constexpr wchar_t kGreeting[] = L"欢迎登录！ ";
constexpr const wchar_t* kAcceptedReply =
    LR"({"errno":"0","data":{"gsurl":"http://127.0.0.1:18080/chat.html","user_name":"ann",)"
    LR"("server_name":"双线12区"}})";

std::wstring WindowText(HWND hwnd) {
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(
        static_cast<size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

// Loads `body` as the reply to a request that is out, no reply having been taken yet; true when
// the launcher accepted it.
bool Answer(fuzz::LauncherSession& session, const std::wstring& body) {
    CForeDialog* launcher = fuzz::LauncherSession::Launcher();
    session.Driver().OnProgramThread([launcher] {
        theApp.m_pGsDialog->m_bServerInfoReady = 0;
        launcher->m_nServerInfoState = 1;
        delete[] launcher->m_pszGsUrl;
        launcher->m_pszGsUrl = nullptr;
        if (launcher->m_stcWelcome.m_hWnd) {
            launcher->m_stcWelcome.DestroyWindow();
        }
    });
    session.LoadInChat(kReplyPage, body);
    return theApp.m_pGsDialog->m_bServerInfoReady != 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::LauncherSession& session = fuzz::LauncherSession::Get();
    // A run where no reply could be accepted would check nothing.
    static const bool acceptsAReply = [&session] {
        const bool accepted = Answer(session, kAcceptedReply);
        session.Forget();
        return accepted;
    }();
    Check(acceptsAReply, "the launcher takes no reply at all");

    FuzzInput input(data, size);
    platform::SetAnsiCodePage((input.Byte() & 1) != 0 ? 936 : CP_UTF8);
    CForeDialog* launcher = fuzz::LauncherSession::Launcher();
    if (Answer(session, fuzz::WideFromUtf8(input.Rest()))) {
        Check(launcher->m_nServerInfoState == 2, "an accepted reply left the request out");
        Check(launcher->m_pszGsUrl != nullptr && launcher->m_pszGsUrl[0] != L'\0',
              "an accepted reply stored no address");
        Check(launcher->m_stcWelcome.m_hWnd != nullptr, "an accepted reply showed no welcome");
        Check(WindowText(launcher->m_stcWelcome.m_hWnd).rfind(kGreeting, 0) == 0,
              "the welcome line does not greet");
    } else {
        Check(launcher->m_nServerInfoState == 1, "a refused reply moved the request on");
        Check(launcher->m_pszGsUrl == nullptr, "a refused reply stored an address");
        Check(launcher->m_stcWelcome.m_hWnd == nullptr, "a refused reply showed a welcome");
    }
    session.Forget();
    return 0;
}
