// Lets the framework attach its window object to a new window before the window receives
// its first message.
#pragma once

#include "platform/types.h"

namespace platform::wm {

using CreationHook = void (*)(HWND hwnd);
void SetCreationHook(CreationHook hook);

}  // namespace platform::wm
