#include "platform/web/dispatch_arguments.h"

#include <cmath>
#include <limits>

namespace platform::web {

namespace {

bool FitsInLong(double number) {
    return std::trunc(number) == number &&
           number >= static_cast<double>(std::numeric_limits<LONG>::min()) &&
           number <= static_cast<double>(std::numeric_limits<LONG>::max());
}

}  // namespace

VARIANT VariantFromScript(const ScriptValue& value) {
    VARIANT v;
    VariantInit(&v);
    switch (value.type) {
        case ScriptValue::Type::Null:
            v.vt = VT_NULL;
            break;
        case ScriptValue::Type::Boolean:
            v.vt = VT_BOOL;
            v.boolVal = value.boolean ? VARIANT_TRUE : VARIANT_FALSE;
            break;
        case ScriptValue::Type::Number:
            if (FitsInLong(value.number)) {
                v.vt = VT_I4;
                v.lVal = static_cast<LONG>(value.number);
            } else {
                v.vt = VT_R8;
                v.dblVal = value.number;
            }
            break;
        case ScriptValue::Type::String:
            if (value.text.size() <= std::numeric_limits<UINT>::max()) {
                v.bstrVal =
                    SysAllocStringLen(value.text.data(), static_cast<UINT>(value.text.size()));
            }
            // Without memory for the text the argument arrives as nothing rather than as a
            // string that is not there.
            v.vt = v.bstrVal != nullptr ? VT_BSTR : VT_EMPTY;
            break;
        case ScriptValue::Type::Undefined:
        case ScriptValue::Type::Object:
            break;
    }
    return v;
}

DispatchArguments::DispatchArguments(const std::vector<ScriptValue>& args) {
    variants_.reserve(args.size());
    for (auto it = args.rbegin(); it != args.rend(); ++it) {
        variants_.push_back(VariantFromScript(*it));
    }
    params_.rgvarg = variants_.empty() ? nullptr : variants_.data();
    params_.cArgs = static_cast<UINT>(variants_.size());
}

DispatchArguments::~DispatchArguments() {
    for (VARIANT& v : variants_) {
        VariantClear(&v);
    }
}

}  // namespace platform::web
