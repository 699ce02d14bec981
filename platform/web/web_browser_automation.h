// The automation object of a web browser control: Navigate, Refresh, Document and LocationURL
// by dispatch id (and by name).
#pragma once

#include <memory>

#include "platform/com/dispatch.h"

namespace platform::web {

class WebBrowserControl;

// One reference, owned by the caller. Once the control is gone every call fails.
IDispatch* NewWebBrowserAutomation(std::weak_ptr<WebBrowserControl> control);

}  // namespace platform::web
