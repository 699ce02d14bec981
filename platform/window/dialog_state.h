// What the framework's modal loop asks of the dialog manager.
#pragma once

#include "platform/types.h"

namespace platform::wm {

WNDPROC DialogClassProc();
bool DialogHasEnded(HWND dialog, INT_PTR* result);

}  // namespace platform::wm
