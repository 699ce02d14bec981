// The chat window's browser: the signed platform request, its reply, then the chat page,
// whose script reaches the launcher through window.external.
#pragma once

#include "browser/doc_host_ui_handler.h"
#include "browser/web_browser.h"

// The chat browser's handler differs in one slot: it gives pages the bridge.
class CGsUIHandler : public CDocHostUIHandler {
public:
    HRESULT GetExternal(IDispatch** external) override;
};

class CGsExplorer : public CWebBrowser {
public:
    void InstallUIHandler() { CWebBrowser::InstallUIHandler(&m_uiHandler); }

    CGsUIHandler m_uiHandler;

protected:
    void OnDocumentComplete(IDispatch* frame, VARIANT* url);

    DECLARE_EVENTSINK_MAP()
};
