#include "browser/explorer.h"

#include "app/launcher_app.h"
#include "res/resource.h"
#include "skin/fore_dialog_base.h"

namespace {

// Where the login page shows, in the launcher window's client coordinates.
constexpr RECT kLoginPagePlace{194, 118, 194 + 753, 118 + 511};

}  // namespace

BEGIN_EVENTSINK_MAP(CExplorer, CWebBrowser)
ON_EVENT(CExplorer, IDC_EXPLORER, CWebBrowser::kDocumentComplete, OnDocumentComplete,
         VTS_DISPATCH VTS_PVARIANT)
END_EVENTSINK_MAP()

// A completed page shows at the login page's place even when its body cannot be read: the
// player would otherwise face an empty skin. The notice of a failed load shows there too, but
// it is never taken for a game page, whatever its address.
void CExplorer::OnDocumentComplete(IDispatch*, VARIANT*) {
    InstallUIHandler();
    CForeDialogBase* launcher = theApp.m_pForeDialog;
    if (!launcher) {
        return;
    }
    if (!IsErrorDocument()) {
        launcher->CheckGamePage();
    }
    if (launcher->m_bGameReached) {
        return;
    }
    if (GetLocationURL() == L"about:blank") {
        return;
    }
    MoveWindow(&kLoginPagePlace, TRUE);
}
