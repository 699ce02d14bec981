// Tells one listener (the web browser control, whose views follow their windows) that a window
// may have moved, changed size or visibility, or that a top-level window presented a picture.
#pragma once

#include "platform/types.h"

namespace platform::wm {

enum class WindowChange {
    Geometry,    // the window moved or changed size (WM_MOVE / WM_SIZE were sent)
    Visibility,  // the window was shown, hidden, minimised or restored
    Presented,   // a top-level window's picture went to the backend
};

using WindowChangeHook = void (*)(HWND hwnd, WindowChange change);
void SetWindowChangeHook(WindowChangeHook hook);
void NotifyWindowChange(HWND hwnd, WindowChange change);

}  // namespace platform::wm
