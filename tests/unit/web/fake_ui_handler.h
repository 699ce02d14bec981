// A host's document UI handler as the launcher's are: it fills the host information with the
// flags it was given and hands out an external object (or refuses to). It counts what it is
// asked and its references, and is never freed by them.
#pragma once

#include "platform/web/mshtml.h"
#include "tests/support/fake_com_object.h"

class FakeUIHandler final : public FakeComObject<IDocHostUIHandler, IID_IDocHostUIHandler> {
public:
    FakeUIHandler(DWORD flags, IDispatch* external, HRESULT externalResult)
        : flags_(flags), external_(external), externalResult_(externalResult) {}
    virtual ~FakeUIHandler() = default;

    HRESULT ShowContextMenu(DWORD, POINT*, IUnknown*, IDispatch*) override { return E_NOTIMPL; }
    HRESULT GetHostInfo(DOCHOSTUIINFO* info) override;
    HRESULT ShowUI(DWORD, IUnknown*, IUnknown*, IUnknown*, IUnknown*) override { return E_NOTIMPL; }
    HRESULT HideUI() override { return E_NOTIMPL; }
    HRESULT UpdateUI() override { return E_NOTIMPL; }
    HRESULT EnableModeless(BOOL) override { return E_NOTIMPL; }
    HRESULT OnDocWindowActivate(BOOL) override { return E_NOTIMPL; }
    HRESULT OnFrameWindowActivate(BOOL) override { return E_NOTIMPL; }
    HRESULT ResizeBorder(LPCRECT, IUnknown*, BOOL) override { return E_NOTIMPL; }
    HRESULT TranslateAccelerator(LPMSG, const GUID*, DWORD) override { return E_NOTIMPL; }
    HRESULT GetOptionKeyPath(LPOLESTR*, DWORD) override { return E_NOTIMPL; }
    HRESULT GetDropTarget(IUnknown*, IUnknown**) override { return E_NOTIMPL; }
    HRESULT GetExternal(IDispatch** external) override;
    HRESULT TranslateUrl(DWORD, LPWSTR, LPWSTR*) override { return E_NOTIMPL; }
    HRESULT FilterDataObject(IUnknown*, IUnknown**) override { return E_NOTIMPL; }

    int HostInfoCalls() const { return hostInfoCalls_; }
    int ExternalCalls() const { return externalCalls_; }

private:
    DWORD flags_;
    IDispatch* external_;
    HRESULT externalResult_;
    int hostInfoCalls_ = 0;
    int externalCalls_ = 0;
};
