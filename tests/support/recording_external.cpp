/*
 * Implements the recording IDispatch. GetIDsOfNames logs each name asked for and resolves it
 * through the name map given at construction. Invoke copies each call's DISPID, flags and scalar
 * or string arguments into the call log, runs the test's reaction, and returns the HRESULT the
 * test chose. Type information is never offered.
 */
#include "tests/support/recording_external.h"

HRESULT RecordingExternal::GetTypeInfoCount(UINT* count) {
    *count = 0;
    return S_OK;
}

HRESULT RecordingExternal::GetTypeInfo(UINT, LCID, void** typeInfo) {
    *typeInfo = nullptr;
    return E_NOTIMPL;
}

HRESULT RecordingExternal::GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID,
                                         DISPID* ids) {
    // Only single-name lookups under IID_NULL are answered, so a lookup of two names is refused
    // before anything is logged.
    if (riid != IID_NULL || names == nullptr || ids == nullptr || count != 1) {
        return E_INVALIDARG;
    }
    // The name is logged before the lookup, so unknown names also appear in AskedNames.
    asked_.emplace_back(names[0]);
    auto found = names_.find(names[0]);
    if (found == names_.end()) {
        ids[0] = DISPID_UNKNOWN;
        return DISP_E_UNKNOWNNAME;
    }
    ids[0] = found->second;
    return S_OK;
}

HRESULT RecordingExternal::Invoke(DISPID id, REFIID riid, LCID, WORD flags, DISPPARAMS* params,
                                  VARIANT*, EXCEPINFO*, UINT*) {
    // A rejected call is not recorded and does not run the reaction.
    if (riid != IID_NULL || params == nullptr) {
        return E_INVALIDARG;
    }
    ReceivedCall call{id, flags, {}};
    for (UINT i = 0; i < params->cArgs; ++i) {
        const VARIANT& v = params->rgvarg[i];
        ReceivedArgument arg;
        arg.vt = v.vt;
        // Only these four types keep a value; any other VARTYPE is recorded by its vt alone, with
        // the other fields left at their defaults.
        switch (v.vt) {
            case VT_I4:
                arg.i4 = v.lVal;
                break;
            case VT_R8:
                arg.r8 = v.dblVal;
                break;
            case VT_BOOL:
                arg.boolean = v.boolVal;
                break;
            case VT_BSTR:
                // The length comes from SysStringLen rather than a terminator, so embedded NULs
                // are kept in the text.
                arg.text.assign(v.bstrVal, SysStringLen(v.bstrVal));
                break;
            default:
                break;
        }
        call.args.push_back(std::move(arg));
    }
    // The call is stored before the reaction runs, so a reaction that reads Calls() already sees
    // it; the result VARIANT is never written.
    calls_.push_back(std::move(call));
    if (onInvoke_) {
        onInvoke_();
    }
    return invokeResult_;
}
