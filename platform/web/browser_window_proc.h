// The window procedure of the web browser control's class, for the model's class registry.
#pragma once

#include "platform/types.h"

namespace platform::web {

WNDPROC WebBrowserProc();

}  // namespace platform::web
