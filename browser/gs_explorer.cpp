#include "browser/gs_explorer.h"

#include <memory>
#include <string>
#include <string_view>

#include "app/launcher_app.h"
#include "browser/gs_dialog.h"
#include "browser/server_info_reply.h"
#include "res/resource.h"
#include "skin/fore_dialog_base.h"
#include "util/text_encoding.h"

namespace {

// The welcome label over the game window's title bar.
constexpr DWORD kWelcomeStyle = WS_CHILD | WS_VISIBLE | SS_BITMAP;
constexpr RECT kWelcomePlace{100, 14, 1024, 39};

// The body of the document just completed, with a reference the caller releases, when that
// document may be the awaited platform reply: the chat window exists and has accepted no reply
// yet, the document is no failed load's notice and has a body, and the request has gone out.
// Null otherwise.
IHTMLElement* AwaitedReplyBody(CWebBrowser& browser) {
    const CGsDialog* chat = theApp.m_pGsDialog;
    if (!chat || chat->m_bServerInfoReady || browser.IsErrorDocument()) {
        return nullptr;
    }
    IDispatch* document = browser.GetDocument();
    if (!document) {
        return nullptr;
    }
    IHTMLDocument2* html = nullptr;
    IHTMLElement* body = nullptr;
    if (SUCCEEDED(document->QueryInterface(IID_IHTMLDocument2, reinterpret_cast<void**>(&html))) &&
        html) {
        if (FAILED(html->get_body(&body))) {
            body = nullptr;
        }
        html->Release();
    }
    document->Release();
    const CForeDialogBase* launcher = theApp.m_pForeDialog;
    if (body && (!launcher || launcher->m_nServerInfoState != 1)) {
        body->Release();
        body = nullptr;
    }
    return body;
}

// The element's text in UTF-8, up to its first NUL; empty without text. UTF-8 holds every
// character of the page's text, and the reader's escapes give UTF-8 too, so both read alike.
std::string Utf8TextOf(IHTMLElement* element) {
    BSTR text = nullptr;
    std::string bytes;
    if (SUCCEEDED(element->get_outerText(&text)) && text) {
        bytes = WideToUtf8(std::wstring_view(text, SysStringLen(text)));
    }
    SysFreeString(text);
    return bytes.substr(0, bytes.find('\0'));
}

// The server's name cut after the 28th byte of its form in the ANSI code page.
std::unique_ptr<wchar_t[]> ServerNameCut(const std::string& utf8) {
    const std::unique_ptr<wchar_t[]> whole(Utf8ToWide(utf8));
    return std::unique_ptr<wchar_t[]>(
        theApp.AnsiToWide(theApp.WideToAnsi(whole.get()), kAnsiToWideFirst28Bytes));
}

}  // namespace

BEGIN_EVENTSINK_MAP(CGsExplorer, CWebBrowser)
ON_EVENT(CGsExplorer, IDC_CHAT_EXPLORER, CWebBrowser::kDocumentComplete, OnDocumentComplete,
         VTS_DISPATCH VTS_PVARIANT)
END_EVENTSINK_MAP()

// Every document gets the bridge; the platform's reply, once accepted, also gives the chat
// page's address and the welcome line over the game.
void CGsExplorer::OnDocumentComplete(IDispatch*, VARIANT*) {
    InstallUIHandler();
    IHTMLElement* body = AwaitedReplyBody(*this);
    if (!body) {
        return;
    }
    CForeDialogBase* launcher = theApp.m_pForeDialog;
    const std::string text = Utf8TextOf(body);
    body->Release();

    launcher->ParseServerInfo(text.c_str());
    const Json::Value& reply = launcher->m_jsonServerInfo;
    if (ServerInfoText(reply, "errno") != "0") {
        return;
    }
    const Json::Value& data = ServerInfoMember(reply, "data");
    std::unique_ptr<wchar_t[]> address(Utf8ToWide(ServerInfoText(data, "gsurl")));
    // Without the chat page's address a reply leads nowhere: it is not taken, and a later
    // document may still bring one.
    if (address[0] == L'\0') {
        return;
    }
    theApp.m_pGsDialog->m_bServerInfoReady = 1;
    delete[] launcher->m_pszGsUrl;
    launcher->m_pszGsUrl = address.release();
    launcher->m_nServerInfoState = 2;

    const std::unique_ptr<wchar_t[]> user(Utf8ToWide(ServerInfoText(data, "user_name")));
    const std::unique_ptr<wchar_t[]> server(ServerNameCut(ServerInfoText(data, "server_name")));
    launcher->m_stcWelcome.Create(WelcomeText(user.get(), server.get()), kWelcomeStyle,
                                  kWelcomePlace, launcher, IDC_WELCOME);
    launcher->m_stcWelcome.ApplySkinColour();
}
