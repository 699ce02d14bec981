#include "fake_ui_handler.h"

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
