#include "browser/explorer.h"

#include "app/launcher_app.h"
#include "res/resource.h"
#include "skin/fore_dialog_base.h"

namespace {

// Where the login page shows, in the launcher window's client coordinates.
constexpr RECT kLoginPagePlace{194, 118, 194 + 753, 118 + 511};

bool DocumentHasBody(IDispatch* document) {
    if (!document) {
        return false;
    }
    IHTMLDocument2* html = nullptr;
    bool hasBody = false;
    if (SUCCEEDED(document->QueryInterface(IID_IHTMLDocument2, reinterpret_cast<void**>(&html))) &&
        html) {
        IHTMLElement* body = nullptr;
        hasBody = SUCCEEDED(html->get_body(&body)) && body;
        if (body) {
            body->Release();
        }
        html->Release();
    }
    return hasBody;
}

}  // namespace

BEGIN_EVENTSINK_MAP(CExplorer, CWebBrowser)
ON_EVENT(CExplorer, IDC_EXPLORER, CWebBrowser::kDocumentComplete, OnDocumentComplete,
         VTS_DISPATCH VTS_PVARIANT)
END_EVENTSINK_MAP()

void CExplorer::OnDocumentComplete(IDispatch*, VARIANT*) {
    InstallUIHandler();
    CForeDialogBase* launcher = theApp.m_pForeDialog;
    if (!launcher) {
        return;
    }
    launcher->CheckGamePage();
    IDispatch* document = GetDocument();
    bool hasBody = DocumentHasBody(document);
    if (document) {
        document->Release();
    }
    if (!hasBody || launcher->m_bGameReached) {
        return;
    }
    if (GetLocationURL() == L"about:blank") {
        return;
    }
    MoveWindow(&kLoginPagePlace, TRUE);
}
