// The door through which backends and the test driver bring input into the model. Each call
// runs on the thread of the message loop, from inside the backend's wait.
#include "platform/backend/input.h"
#include "platform/window/window_model.h"

namespace platform::input {

using namespace platform::wm;

namespace {

bool FocusInActiveWindow() {
    Model& m = TheModel();
    return m.focus && (m.focus == m.active || IsChild(m.active, m.focus));
}

// Keys go to the focused window. With no focus in the active window they reach the active
// window as system keys, which dialogs do not act on: a window that never took the focus
// cannot be closed by a stray Enter or Escape.
MSG KeyMessage(UINT virtualKey, bool down, std::int64_t timeMs) {
    Model& m = TheModel();
    bool focused = FocusInActiveWindow();
    UINT message = focused ? (down ? WM_KEYDOWN : WM_KEYUP) : (down ? WM_SYSKEYDOWN : WM_SYSKEYUP);
    return MSG{focused ? m.focus : m.active,
               message,
               virtualKey,
               down ? 1 : static_cast<LPARAM>(0xC0000001u),
               static_cast<DWORD>(timeMs),
               m.cursor};
}

// A window manager iconifies and withdraws owned windows together with their owner; what it
// then says about them is about the owner, which gets its own report.
bool HiddenWithOwner(const Window& w) {
    for (const Window* o = Find(w.owner); o; o = Find(o->owner)) {
        if (o->minimised) {
            return true;
        }
    }
    return false;
}

}  // namespace

void MouseMove(POINT screen, std::int64_t timeMs) {
    ProcessMouseMove(screen, timeMs);
}

void MouseButton(Button button, bool down, POINT screen, std::int64_t timeMs) {
    ProcessMouseButton(button == Button::Left, down, screen, timeMs);
}

bool Key(UINT virtualKey, bool down, std::int64_t timeMs) {
    Model& m = TheModel();
    MSG msg = KeyMessage(virtualKey, down, timeMs);
    if (!msg.hwnd) {
        return false;
    }
    // A key that makes its way to a web view's host window belongs to the web view.
    m.keyReachedWebView = false;
    DeliverMessage(&msg);
    return !m.keyReachedWebView;
}

void Char(wchar_t ch, std::int64_t timeMs) {
    if (!FocusInActiveWindow()) {
        return;
    }
    Model& m = TheModel();
    MSG msg{m.focus, WM_CHAR, static_cast<WPARAM>(ch), 1, static_cast<DWORD>(timeMs), m.cursor};
    DeliverMessage(&msg);
}

void Activated(HWND hwnd, bool active) {
    Model& m = TheModel();
    if (active && Find(hwnd) && m.active != hwnd && IsShownOnScreen(hwnd)) {
        Activate(hwnd, WA_ACTIVE, ActivationSource::Screen);
    }
}

void MinimisedFromOutside(HWND hwnd) {
    Window* w = Find(hwnd);
    if (w && !w->minimised && !HiddenWithOwner(*w)) {
        SendMessageW(hwnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    }
}

void RestoredFromOutside(HWND hwnd) {
    Window* w = Find(hwnd);
    if (w && w->minimised && !HiddenWithOwner(*w)) {
        SendMessageW(hwnd, WM_SYSCOMMAND, SC_RESTORE, 0);
    }
}

void PlacedFromOutside(HWND hwnd, const RECT& rect) {
    Window* w = Find(hwnd);
    if (w && IsTopLevel(*w) && w->shownOnScreen && IsShownOnScreen(hwnd)) {
        TakePlaceFromScreen(hwnd, rect);
    }
}

void CloseRequested(HWND hwnd) {
    if (Find(hwnd)) {
        SendMessageW(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    }
}

void DisplayLost() {
    TheModel().displayLost = true;
}

}  // namespace platform::input
