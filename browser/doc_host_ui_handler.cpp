#include "browser/doc_host_ui_handler.h"

HRESULT CDocHostUIHandler::QueryInterface(REFIID riid, void** object) {
    if (!object) {
        return E_INVALIDARG;
    }
    *object = nullptr;
    if (riid == IID_IUnknown || riid == IID_IDocHostUIHandler) {
        *object = static_cast<IDocHostUIHandler*>(this);
        AddRef();
        return S_OK;
    }
    return E_NOINTERFACE;
}

ULONG CDocHostUIHandler::AddRef() {
    return static_cast<ULONG>(InterlockedIncrement(&m_refCount));
}

// The handler lives and dies with its wrapper, whatever its count says.
ULONG CDocHostUIHandler::Release() {
    return static_cast<ULONG>(InterlockedDecrement(&m_refCount));
}

HRESULT CDocHostUIHandler::GetHostInfo(DOCHOSTUIINFO* info) {
    if (!info) {
        return E_INVALIDARG;
    }
    info->cbSize = 20;
    info->dwFlags = DOCHOSTUIFLAG_NO3DBORDER | DOCHOSTUIFLAG_SCROLL_NO;
    info->dwDoubleClick = DOCHOSTUIDBLCLK_DEFAULT;
    info->pchHostCss = nullptr;
    info->pchHostNS = nullptr;
    return S_OK;
}
