// The chat window's browser: the signed platform request, its reply, then the chat page,
// whose script reaches the launcher through window.external.
#pragma once

#include "browser/gs_ui_handler.h"
#include "browser/web_browser.h"

class CGsExplorer : public CWebBrowser {
public:
    void InstallUIHandler() { CWebBrowser::InstallUIHandler(&m_uiHandler); }

    CGsUIHandler m_uiHandler;

protected:
    void OnDocumentComplete(IDispatch* frame, VARIANT* url);

    DECLARE_EVENTSINK_MAP()
};
