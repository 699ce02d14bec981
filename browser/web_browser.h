// What both browser wrappers share: the browser control's automation calls by dispatch id,
// and handing a document-host UI handler to the current document.
#pragma once

#include "platform/com/dispatch.h"
#include "platform/framework/framework.h"
#include "platform/web/mshtml.h"

class CWebBrowser : public CWnd {
public:
    // Dispatch ids of the browser control's automation interface.
    static constexpr DISPID kNavigate = 104;
    static constexpr DISPID kRefresh = -550;
    static constexpr DISPID kDocument = 203;
    static constexpr DISPID kLocationUrl = 211;
    static constexpr DISPID kDocumentComplete = 259;
    // Ours: whether the current document is the notice of a failed load.
    static constexpr DISPID kLoadFailed = 1000;

    void Navigate(LPCWSTR url, VARIANT* flags, VARIANT* targetFrameName, VARIANT* postData,
                  VARIANT* headers);
    void Refresh();
    // The current document, with a reference the caller releases; null when there is none.
    IDispatch* GetDocument();
    CString GetLocationURL();
    // A load that failed completes with a notice in its place, at the failing address: it is no
    // page of the site (its body cannot be read either).
    BOOL IsErrorDocument();

protected:
    void InstallUIHandler(IDocHostUIHandler* handler);

private:
    HRESULT Invoke(DISPID id, WORD flags, DISPPARAMS* params, VARIANT* result);
};
