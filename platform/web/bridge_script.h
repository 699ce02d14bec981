// The page side of the bridge: the script that makes window.external.
#pragma once

#include <string>
#include <string_view>

namespace platform::web {

// A JavaScript function expression taking `post` and `lookUp`; see WebEngine::BridgeScript.
// `secret` must be made of letters and digits only: it goes into the script as it is.
std::string BridgeScriptSource(std::string_view secret);

}  // namespace platform::web
