#include "platform/window/window_change.h"

namespace platform::wm {

namespace {

WindowChangeHook g_windowChangeHook = nullptr;

}  // namespace

void SetWindowChangeHook(WindowChangeHook hook) {
    g_windowChangeHook = hook;
}

void NotifyWindowChange(HWND hwnd, WindowChange change) {
    if (g_windowChangeHook) {
        g_windowChangeHook(hwnd, change);
    }
}

}  // namespace platform::wm
