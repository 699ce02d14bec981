#include "platform/web/web_browser_automation.h"

#include <cwchar>
#include <cwctype>
#include <string>

#include "platform/web/web_browser_api.h"
#include "platform/web/web_browser_control.h"

namespace platform::web {

namespace {

struct Member {
    const wchar_t* name;
    DISPID id;
};

constexpr Member kMembers[] = {
    {L"Navigate", kDispidNavigate},     {L"Refresh", kDispidRefresh},
    {L"Document", kDispidDocument},     {L"LocationURL", kDispidLocationUrl},
    {L"LoadFailed", kDispidLoadFailed},
};

bool SameNameIgnoringCase(const wchar_t* a, const wchar_t* b) {
    for (; *a != L'\0' && *b != L'\0'; ++a, ++b) {
        if (std::towlower(*a) != std::towlower(*b)) {
            return false;
        }
    }
    return *a == *b;
}

// The text of an argument given as a string, a string by reference, or a variant by reference
// holding one. Addresses hold no NULs, so the text is read up to the first one: callers that
// pass a plain wide string where a BSTR belongs are read correctly too.
bool ArgumentText(const VARIANT& argument, std::wstring* text) {
    const VARIANT* v = &argument;
    if (v->vt == (VT_VARIANT | VT_BYREF)) {
        v = v->pvarVal;
        if (v == nullptr) {
            return false;
        }
    }
    const wchar_t* chars = nullptr;
    if (v->vt == VT_BSTR) {
        chars = v->bstrVal;
    } else if (v->vt == (VT_BSTR | VT_BYREF) && v->pbstrVal != nullptr) {
        chars = *v->pbstrVal;
    } else {
        return false;
    }
    *text = chars != nullptr ? std::wstring(chars, std::wcslen(chars)) : std::wstring();
    return true;
}

class WebBrowserAutomation final : public ComObject<WithoutTypeInfo<IDispatch>> {
public:
    explicit WebBrowserAutomation(std::weak_ptr<WebBrowserControl> control)
        : control_(std::move(control)) {}

    HRESULT QueryInterface(REFIID riid, void** object) override {
        return AnswerQuery(static_cast<IDispatch*>(this), riid, {&IID_IDispatch}, object);
    }

    HRESULT GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
        if (names == nullptr || ids == nullptr || count == 0) {
            return E_INVALIDARG;
        }
        for (UINT i = 0; i < count; ++i) {
            ids[i] = DISPID_UNKNOWN;
        }
        for (const Member& member : kMembers) {
            if (names[0] != nullptr && SameNameIgnoringCase(names[0], member.name)) {
                ids[0] = member.id;
                return count == 1 ? S_OK : DISP_E_UNKNOWNNAME;
            }
        }
        return DISP_E_UNKNOWNNAME;
    }

    HRESULT Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                   EXCEPINFO*, UINT* argumentError) override {
        std::shared_ptr<WebBrowserControl> control = control_.lock();
        if (!control) {
            return E_FAIL;
        }
        DISPPARAMS none{nullptr, nullptr, 0, 0};
        const DISPPARAMS& args = params != nullptr ? *params : none;
        if (args.cArgs > 0 && args.rgvarg == nullptr) {
            return E_INVALIDARG;
        }
        const bool method = (flags & DISPATCH_METHOD) != 0;
        const bool get = (flags & DISPATCH_PROPERTYGET) != 0;
        switch (id) {
            case kDispidNavigate:
                return method ? Navigate(*control, args, argumentError) : DISP_E_MEMBERNOTFOUND;
            case kDispidRefresh:
                if (!method) {
                    return DISP_E_MEMBERNOTFOUND;
                }
                return args.cArgs == 0 ? control->Refresh() : DISP_E_BADPARAMCOUNT;
            case kDispidDocument:
                return get ? Document(*control, result) : DISP_E_MEMBERNOTFOUND;
            case kDispidLocationUrl:
                return get ? LocationUrl(*control, result) : DISP_E_MEMBERNOTFOUND;
            case kDispidLoadFailed:
                return get ? LoadFailed(*control, result) : DISP_E_MEMBERNOTFOUND;
            default:
                return DISP_E_MEMBERNOTFOUND;
        }
    }

private:
    // The address comes first (so last in dispatch order); the four optional arguments after
    // it are not looked at.
    static HRESULT Navigate(WebBrowserControl& control, const DISPPARAMS& args,
                            UINT* argumentError) {
        if (args.cArgs < 1 || args.cArgs > 5) {
            return DISP_E_BADPARAMCOUNT;
        }
        std::wstring address;
        if (!ArgumentText(args.rgvarg[args.cArgs - 1], &address)) {
            if (argumentError != nullptr) {
                *argumentError = args.cArgs - 1;
            }
            return DISP_E_TYPEMISMATCH;
        }
        return control.Navigate(address);
    }

    static HRESULT Document(WebBrowserControl& control, VARIANT* result) {
        if (result != nullptr) {
            VariantInit(result);
            if (IDispatch* document = control.Document().Detach()) {
                result->vt = VT_DISPATCH;
                result->pdispVal = document;
            }
        }
        return S_OK;
    }

    static HRESULT LocationUrl(WebBrowserControl& control, VARIANT* result) {
        if (result == nullptr) {
            return S_OK;
        }
        VariantInit(result);
        const std::wstring& location = control.LocationUrl();
        result->bstrVal = SysAllocStringLen(location.data(), static_cast<UINT>(location.size()));
        if (result->bstrVal == nullptr) {
            return E_OUTOFMEMORY;
        }
        result->vt = VT_BSTR;
        return S_OK;
    }

    static HRESULT LoadFailed(WebBrowserControl& control, VARIANT* result) {
        if (result != nullptr) {
            VariantInit(result);
            result->vt = VT_BOOL;
            result->boolVal = control.DocumentFailed() ? VARIANT_TRUE : VARIANT_FALSE;
        }
        return S_OK;
    }

    const std::weak_ptr<WebBrowserControl> control_;
};

}  // namespace

IDispatch* NewWebBrowserAutomation(std::weak_ptr<WebBrowserControl> control) {
    return new WebBrowserAutomation(std::move(control));
}

}  // namespace platform::web
