#include "browser_fixture.h"

#include "platform/resources/resources.h"
#include "platform/web/web_browser_api.h"
#include "platform/window/window_api.h"
#include "test_dialogs.h"

using namespace platform::web;

BrowserTest* BrowserTest::current_ = nullptr;

namespace {

INT_PTR DialogProc(HWND, UINT msg, WPARAM, LPARAM) {
    return msg == WM_INITDIALOG ? TRUE : FALSE;
}

}  // namespace

BrowserTest::BrowserTest() {
    current_ = this;
    // As the launcher does at start, before any template names the control.
    RegisterWebBrowserClass();
}

BrowserTest::~BrowserTest() {
    // The driver destroys the windows after this: the control gets its own procedure back.
    if (IsWindow(browser)) {
        SubclassWindowProc(browser, controlProc_);
    }
    current_ = nullptr;
}

RecordingExternal& BrowserTest::NewExternal() {
    return externals.emplace_back(
        std::map<std::wstring, DISPID>{{L"getGsName", 100}, {L"getNewMsg", 101}});
}

FakeUIHandler& BrowserTest::NewHandler(DWORD flags, IDispatch* external, HRESULT externalResult) {
    return handlers.emplace_back(flags, external, externalResult);
}

void BrowserTest::OpenDialog(bool show) {
    dialog = CreateDialogFromTemplate(FindDialogTemplate(kBrowserDialog), nullptr, DialogProc, 0);
    ASSERT_NE(dialog, nullptr);
    browser = GetDlgItem(dialog, kBrowserId);
    ASSERT_NE(browser, nullptr);
    controlProc_ = SubclassWindowProc(browser, RecordEvents);
    if (show) {
        ShowDialog();
    }
}

void BrowserTest::ShowDialog() {
    ShowWindow(dialog, SW_SHOW);
    driver.RunUntilIdle();
}

LRESULT BrowserTest::RecordEvents(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    BrowserTest* test = current_;
    if (msg == WM_CONTROL_EVENT && static_cast<DISPID>(wParam) == kDispidDocumentComplete) {
        auto* params = reinterpret_cast<DISPPARAMS*>(lParam);
        EXPECT_EQ(params->cArgs, 2u);
        const VARIANT& document = params->rgvarg[1];
        const VARIANT& address = params->rgvarg[0];
        EXPECT_EQ(document.vt, VT_DISPATCH);
        EXPECT_EQ(address.vt, VT_VARIANT | VT_BYREF);
        EXPECT_EQ(address.pvarVal->vt, VT_BSTR);
        Completion completion;
        completion.address.assign(address.pvarVal->bstrVal, SysStringLen(address.pvarVal->bstrVal));
        IHTMLDocument2* html = nullptr;
        if (SUCCEEDED(document.pdispVal->QueryInterface(IID_IHTMLDocument2,
                                                        reinterpret_cast<void**>(&html)))) {
            completion.document = ComPtr<IHTMLDocument2>::Adopt(html);
        }
        test->completions.push_back(completion);
        if (test->onDocumentComplete) {
            test->onDocumentComplete(completion.document.Get());
        }
        return 0;
    }
    return CallWindowProcW(test->controlProc_, hwnd, msg, wParam, lParam);
}

HRESULT BrowserTest::Invoke(DISPID id, WORD flags, std::vector<VARIANT> args, VARIANT* result) {
    IDispatch* automation = ControlAutomation(browser);
    if (automation == nullptr) {
        return E_FAIL;
    }
    DISPPARAMS params{args.empty() ? nullptr : args.data(), nullptr, static_cast<UINT>(args.size()),
                      0};
    return automation->Invoke(id, IID_NULL, 0, flags, &params, result, nullptr, nullptr);
}

HRESULT BrowserTest::Navigate(const std::wstring& address) {
    // The address, then the four optional arguments as null variant pointers, last first.
    std::vector<VARIANT> args(5);
    for (int i = 0; i < 4; ++i) {
        VariantInit(&args[i]);
        args[i].vt = VT_VARIANT | VT_BYREF;
        args[i].pvarVal = nullptr;
    }
    VariantInit(&args[4]);
    args[4].vt = VT_BSTR;
    args[4].bstrVal = SysAllocString(address.c_str());
    const HRESULT hr = Invoke(kDispidNavigate, DISPATCH_METHOD, args, nullptr);
    VariantClear(&args[4]);
    return hr;
}

HRESULT BrowserTest::Refresh() {
    return Invoke(kDispidRefresh, DISPATCH_METHOD, {}, nullptr);
}

ComPtr<IHTMLDocument2> BrowserTest::Document() {
    VARIANT result;
    VariantInit(&result);
    EXPECT_EQ(Invoke(kDispidDocument, DISPATCH_PROPERTYGET, {}, &result), S_OK);
    ComPtr<IHTMLDocument2> document;
    if (result.vt == VT_DISPATCH && result.pdispVal != nullptr) {
        IHTMLDocument2* html = nullptr;
        if (SUCCEEDED(result.pdispVal->QueryInterface(IID_IHTMLDocument2,
                                                      reinterpret_cast<void**>(&html)))) {
            document = ComPtr<IHTMLDocument2>::Adopt(html);
        }
    } else {
        EXPECT_EQ(result.vt, VT_EMPTY);
    }
    VariantClear(&result);
    return document;
}

std::wstring BrowserTest::LocationUrl() {
    VARIANT result;
    VariantInit(&result);
    EXPECT_EQ(Invoke(kDispidLocationUrl, DISPATCH_PROPERTYGET, {}, &result), S_OK);
    EXPECT_EQ(result.vt, VT_BSTR);
    std::wstring location(result.bstrVal, SysStringLen(result.bstrVal));
    VariantClear(&result);
    return location;
}

HRESULT BrowserTest::Install(IHTMLDocument2* document, IDocHostUIHandler* handler) {
    ICustomDoc* custom = nullptr;
    HRESULT hr = document->QueryInterface(IID_ICustomDoc, reinterpret_cast<void**>(&custom));
    if (FAILED(hr)) {
        return hr;
    }
    hr = custom->SetUIHandler(handler);
    custom->Release();
    return hr;
}

std::optional<std::wstring> BodyText(IHTMLDocument2* document) {
    IHTMLElement* body = nullptr;
    if (document == nullptr || FAILED(document->get_body(&body)) || body == nullptr) {
        return std::nullopt;
    }
    BSTR text = nullptr;
    const HRESULT hr = body->get_outerText(&text);
    body->Release();
    if (FAILED(hr)) {
        return std::nullopt;
    }
    std::wstring result(text, SysStringLen(text));
    SysFreeString(text);
    return result;
}
