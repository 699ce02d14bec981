#include "browser/gs_explorer.h"

#include <new>

#include "browser/client_call.h"
#include "res/resource.h"

HRESULT CGsUIHandler::GetExternal(IDispatch** external) {
    if (!external) {
        return E_INVALIDARG;
    }
    // A fresh bridge for every document; the browser owns its one reference.
    *external = new (std::nothrow) ClientCall();
    return S_OK;
}

BEGIN_EVENTSINK_MAP(CGsExplorer, CWebBrowser)
ON_EVENT(CGsExplorer, IDC_CHAT_EXPLORER, CWebBrowser::kDocumentComplete, OnDocumentComplete,
         VTS_DISPATCH VTS_PVARIANT)
END_EVENTSINK_MAP()

void CGsExplorer::OnDocumentComplete(IDispatch*, VARIANT*) {
    InstallUIHandler();
}
