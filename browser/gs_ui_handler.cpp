#include "browser/gs_ui_handler.h"

#include <new>

#include "browser/client_call.h"

HRESULT CGsUIHandler::GetExternal(IDispatch** external) {
    if (!external) {
        return E_INVALIDARG;
    }
    // A fresh bridge for every document; the browser owns its one reference.
    *external = new (std::nothrow) ClientCall();
    return S_OK;
}
