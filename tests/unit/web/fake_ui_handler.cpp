#include "fake_ui_handler.h"

HRESULT FakeUIHandler::QueryInterface(REFIID riid, void** object) {
    if (object == nullptr) {
        return E_INVALIDARG;
    }
    if (riid == IID_IUnknown || riid == IID_IDocHostUIHandler) {
        *object = static_cast<IDocHostUIHandler*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG FakeUIHandler::AddRef() {
    return static_cast<ULONG>(InterlockedIncrement(&references_));
}

ULONG FakeUIHandler::Release() {
    return static_cast<ULONG>(InterlockedDecrement(&references_));
}

HRESULT FakeUIHandler::GetHostInfo(DOCHOSTUIINFO* info) {
    ++hostInfoCalls_;
    info->cbSize = 20;
    info->dwFlags = flags_;
    info->dwDoubleClick = DOCHOSTUIDBLCLK_DEFAULT;
    info->pchHostCss = nullptr;
    info->pchHostNS = nullptr;
    return S_OK;
}

HRESULT FakeUIHandler::GetExternal(IDispatch** external) {
    ++externalCalls_;
    *external = nullptr;
    if (SUCCEEDED(externalResult_) && external_ != nullptr) {
        external_->AddRef();
        *external = external_;
    }
    return externalResult_;
}
