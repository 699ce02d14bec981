// The page bridge: the object chat pages reach as window.external. Its two methods tell the
// launcher window who the player talks with and that a message has arrived.
#pragma once

#include "platform/com/dispatch.h"

class ClientCall : public IDispatch {
public:
    static constexpr DISPID kGetGsName = 100;
    static constexpr DISPID kGetNewMsg = 101;

    ClientCall() = default;

    HRESULT QueryInterface(REFIID riid, void** object) override;
    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    HRESULT GetTypeInfo(UINT, LCID, void**) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID locale,
                          DISPID* ids) override;
    HRESULT Invoke(DISPID id, REFIID riid, LCID locale, WORD flags, DISPPARAMS* params,
                   VARIANT* result, EXCEPINFO* exception, UINT* argumentError) override;

    // Set to 1 at creation: that reference belongs to the browser that asked for the object.
    LONG m_refCount = 1;

private:
    virtual ~ClientCall() = default;
};
