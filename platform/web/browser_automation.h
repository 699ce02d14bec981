// The automation object of a web browser control: Navigate, Refresh, Document and LocationURL
// by dispatch id (and by name).
#pragma once

#include <memory>

#include "platform/com/dispatch.h"

namespace platform::web {

class BrowserControl;

// One reference, owned by the caller. Once the control is gone every call fails.
IDispatch* NewBrowserAutomation(std::weak_ptr<BrowserControl> control);

}  // namespace platform::web
