#include "browser/client_call.h"

#include <cwchar>

#include "app/launcher_app.h"
#include "skin/fore_dialog_base.h"

HRESULT ClientCall::QueryInterface(REFIID riid, void** object) {
    if (!object) {
        return E_POINTER;
    }
    if (riid == IID_IUnknown || riid == IID_IDispatch) {
        *object = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG ClientCall::AddRef() {
    return static_cast<ULONG>(InterlockedIncrement(&m_refCount));
}

ULONG ClientCall::Release() {
    LONG count = InterlockedDecrement(&m_refCount);
    if (count == 0) {
        delete this;
    }
    return static_cast<ULONG>(count);
}

HRESULT ClientCall::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
    if (!names || !ids || count == 0 || !names[0]) {
        return E_INVALIDARG;
    }
    if (std::wcscmp(names[0], L"getGsName") == 0) {
        ids[0] = kGetGsName;
        return S_OK;
    }
    if (std::wcscmp(names[0], L"getNewMsg") == 0) {
        ids[0] = kGetNewMsg;
        return S_OK;
    }
    // Any other name is no method of the bridge: a page calling it gets a script error.
    ids[0] = DISPID_UNKNOWN;
    return DISP_E_UNKNOWNNAME;
}

HRESULT ClientCall::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*,
                           UINT*) {
    CForeDialogBase* launcher = theApp.m_pForeDialog;
    if (!launcher) {
        return S_OK;
    }
    if (id == kGetGsName) {
        // The last argument stands first; only text names the talker.
        if (params && params->cArgs > 0 && params->rgvarg[0].vt == VT_BSTR) {
            launcher->OnGsName(params->rgvarg[0].bstrVal);
        }
    } else if (id == kGetNewMsg) {
        launcher->SetNewMessage(1);
    }
    return S_OK;
}
