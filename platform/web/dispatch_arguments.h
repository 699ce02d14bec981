// Page script's arguments as the DISPPARAMS of an Invoke.
#pragma once

#include <vector>

#include "platform/com/dispatch.h"
#include "platform/web/web_engine.h"

namespace platform::web {

// Strings become VT_BSTR (freed with this object), numbers VT_I4 when they are whole and fit,
// else VT_R8, booleans VT_BOOL, null VT_NULL, undefined VT_EMPTY, and objects VT_EMPTY too:
// their contents do not cross the bridge. In dispatch order: rgvarg[0] is the last argument.
class DispatchArguments {
public:
    explicit DispatchArguments(const std::vector<ScriptValue>& args);
    ~DispatchArguments();
    DispatchArguments(const DispatchArguments&) = delete;
    DispatchArguments& operator=(const DispatchArguments&) = delete;

    DISPPARAMS* Params() { return &params_; }

private:
    std::vector<VARIANT> variants_;
    DISPPARAMS params_{};
};

// The variant one script value becomes.
VARIANT VariantFromScript(const ScriptValue& value);

}  // namespace platform::web
