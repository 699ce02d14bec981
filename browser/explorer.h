// The launcher window's browser: the login page, then the game.
#pragma once

#include "browser/doc_host_ui_handler.h"
#include "browser/web_browser.h"

class CExplorer : public CWebBrowser {
public:
    void InstallUIHandler() { CWebBrowser::InstallUIHandler(&m_uiHandler); }

    CDocHostUIHandler m_uiHandler;

protected:
    void OnDocumentComplete(IDispatch* frame, VARIANT* url);

    DECLARE_EVENTSINK_MAP()
};
