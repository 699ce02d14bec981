// A host's external object for page script: knows some names, records every call and counts
// its references (it is never freed by them, so a test can look at it afterwards).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/com/dispatch.h"
#include "tests/support/fake_com_object.h"

// One argument as Invoke received it.
struct ReceivedArgument {
    VARTYPE vt = VT_EMPTY;
    LONG i4 = 0;
    double r8 = 0;
    VARIANT_BOOL boolean = VARIANT_FALSE;
    std::wstring text;  // BSTR contents, embedded NULs included
};

struct ReceivedCall {
    DISPID id = DISPID_UNKNOWN;
    WORD flags = 0;
    std::vector<ReceivedArgument> args;  // as given: args[0] is the last argument
};

class RecordingExternal final : public FakeComObject<IDispatch, IID_IDispatch> {
public:
    explicit RecordingExternal(std::map<std::wstring, DISPID> names) : names_(std::move(names)) {}
    virtual ~RecordingExternal() = default;

    HRESULT GetTypeInfoCount(UINT* count) override;
    HRESULT GetTypeInfo(UINT, LCID, void** typeInfo) override;
    HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID, DISPID* ids) override;
    HRESULT Invoke(DISPID id, REFIID riid, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                   EXCEPINFO*, UINT*) override;

    const std::vector<std::wstring>& AskedNames() const { return asked_; }
    const std::vector<ReceivedCall>& Calls() const { return calls_; }
    void FailInvokeWith(HRESULT hr) { invokeResult_ = hr; }
    // Runs inside each Invoke, after the call is recorded: the host's reaction to a call.
    void OnInvoke(std::function<void()> reaction) { onInvoke_ = std::move(reaction); }

private:
    std::map<std::wstring, DISPID> names_;
    std::vector<std::wstring> asked_;
    std::vector<ReceivedCall> calls_;
    HRESULT invokeResult_ = S_OK;
    std::function<void()> onInvoke_;
};
