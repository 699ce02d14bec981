/*
 * Wraps the browser control's automation interface: each call goes through Invoke with a dispatch
 * id, and each getter checks the returned VARIANT's type before taking the value. GetDocument
 * hands its reference to the caller, who must release it. InstallUIHandler releases that reference
 * after setting the handler through the document's ICustomDoc.
 */
#include "browser/web_browser.h"

HRESULT CWebBrowser::Invoke(DISPID id, WORD flags, DISPPARAMS* params, VARIANT* result) {
    IDispatch* automation = GetControlAutomation();
    // Without the control's automation every call fails with E_FAIL, so the getters below give
    // null, empty text or FALSE.
    if (!automation) {
        return E_FAIL;
    }
    // A call without arguments gets a block of zero arguments instead of null.
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    return automation->Invoke(id, IID_NULL, 0, flags, params ? params : &none, result, nullptr,
                              nullptr);
}

void CWebBrowser::Navigate(LPCWSTR url, VARIANT* flags, VARIANT* targetFrameName, VARIANT* postData,
                           VARIANT* headers) {
    // Arguments go last first: the address is the fifth slot.
    VARIANT args[5];
    // Each optional slot refers to the caller's VARIANT pointer as it stands, null included;
    // reversed, so flags lands in the second slot.
    VARIANT* optional[4] = {headers, postData, targetFrameName, flags};
    for (int i = 0; i < 4; ++i) {
        VariantInit(&args[i]);
        args[i].vt = VT_VARIANT | VT_BYREF;
        args[i].pvarVal = optional[i];
    }
    VariantInit(&args[4]);
    args[4].vt = VT_BSTR;
    args[4].bstrVal = SysAllocString(url ? url : L"");
    DISPPARAMS params{args, nullptr, 5, 0};
    Invoke(kNavigate, DISPATCH_METHOD, &params, nullptr);
    // Only the address string is owned here; the optional VARIANTs stay the caller's.
    SysFreeString(args[4].bstrVal);
}

void CWebBrowser::Refresh() {
    Invoke(kRefresh, DISPATCH_METHOD, nullptr, nullptr);
}

IDispatch* CWebBrowser::GetDocument() {
    VARIANT result;
    VariantInit(&result);
    if (FAILED(Invoke(kDocument, DISPATCH_PROPERTYGET, nullptr, &result)) ||
        result.vt != VT_DISPATCH) {
        // A result of any other type is cleared so that it leaks no reference or string.
        VariantClear(&result);
        return nullptr;
    }
    // The reference held in the VARIANT passes to the caller unreleased.
    return result.pdispVal;
}

CString CWebBrowser::GetLocationURL() {
    VARIANT result;
    VariantInit(&result);
    CString address;
    if (SUCCEEDED(Invoke(kLocationUrl, DISPATCH_PROPERTYGET, nullptr, &result)) &&
        result.vt == VT_BSTR && result.bstrVal) {
        // Copied with its stored length, so an address holding a NUL keeps what follows it.
        address = CString(result.bstrVal, static_cast<int>(SysStringLen(result.bstrVal)));
    }
    VariantClear(&result);
    return address;
}

BOOL CWebBrowser::IsErrorDocument() {
    VARIANT result;
    VariantInit(&result);
    const BOOL failed = SUCCEEDED(Invoke(kLoadFailed, DISPATCH_PROPERTYGET, nullptr, &result)) &&
                        result.vt == VT_BOOL && result.boolVal != VARIANT_FALSE;
    VariantClear(&result);
    return failed;
}

void CWebBrowser::InstallUIHandler(IDocHostUIHandler* handler) {
    IDispatch* document = GetDocument();
    if (!document) {
        return;
    }
    IHTMLDocument2* html = nullptr;
    if (SUCCEEDED(document->QueryInterface(IID_IHTMLDocument2, reinterpret_cast<void**>(&html))) &&
        html) {
        ICustomDoc* custom = nullptr;
        if (SUCCEEDED(html->QueryInterface(IID_ICustomDoc, reinterpret_cast<void**>(&custom))) &&
            custom) {
            custom->SetUIHandler(handler);
            custom->Release();
        }
        html->Release();
    }
    document->Release();
}
