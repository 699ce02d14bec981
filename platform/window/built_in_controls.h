// Window procedures of the built-in control classes.
#pragma once

#include "platform/types.h"

namespace platform::wm {

WNDPROC ButtonProc();
WNDPROC StaticProc();
WNDPROC TooltipProc();

}  // namespace platform::wm
