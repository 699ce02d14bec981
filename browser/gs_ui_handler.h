// The chat browser's document UI handler: it differs from the default in one slot, giving
// every page the bridge to the launcher as window.external.
#pragma once

#include "browser/doc_host_ui_handler.h"

class CGsUIHandler : public CDocHostUIHandler {
public:
    HRESULT GetExternal(IDispatch** external) override;
};
