// Z-order, activation, keyboard focus and mouse capture.
#include <algorithm>

#include "platform/backend/backend.h"
#include "platform/window/window_model.h"

namespace platform::wm {

namespace {

void MoveToTop(HWND hwnd) {
    auto& order = TheModel().topLevels;
    std::erase(order, hwnd);
    order.push_back(hwnd);
    // Owned windows always stay above their owner.
    std::vector<HWND> owned;
    for (HWND other : order) {
        Window* o = Find(other);
        if (o && o->owner == hwnd) {
            owned.push_back(other);
        }
    }
    for (HWND other : owned) {
        MoveToTop(other);
    }
}

void RaiseOnScreen(HWND hwnd) {
    Window* w = Find(hwnd);
    if (w && w->shownOnScreen) {
        platform::TheBackend().RaiseTopLevel(hwnd);
    }
    for (HWND other : std::vector<HWND>(TheModel().topLevels)) {
        Window* o = Find(other);
        if (o && o->owner == hwnd) {
            RaiseOnScreen(other);
        }
    }
}

bool FocusIsWithin(HWND topLevel) {
    HWND focus = TheModel().focus;
    return focus && (focus == topLevel || IsChild(topLevel, focus));
}

}  // namespace

void BringToTop(HWND topLevel) {
    auto& order = TheModel().topLevels;
    if (!order.empty() && order.back() == topLevel) {
        return;
    }
    MoveToTop(topLevel);
    RaiseOnScreen(topLevel);
}

void DeactivateFor(HWND topLevel, bool minimised) {
    Model& m = TheModel();
    if (m.active != topLevel) {
        return;
    }
    m.active = nullptr;
    SendMessageW(topLevel, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, minimised ? 1 : 0), 0);
    if (FocusIsWithin(topLevel)) {
        HWND old = m.focus;
        m.focus = nullptr;
        SendMessageW(old, WM_KILLFOCUS, 0, 0);
    }
}

void GiveKeyboard(HWND topLevel) {
    Window* w = Find(topLevel);
    if (!w || !w->shownOnScreen || TheModel().active != topLevel) {
        return;
    }
    platform::TheBackend().FocusTopLevel(topLevel);
    // Without a window manager the focused window came to the top: owned ones go back above.
    for (HWND other : std::vector<HWND>(TheModel().topLevels)) {
        Window* o = Find(other);
        if (o && o->owner == topLevel) {
            RaiseOnScreen(other);
        }
    }
}

void Activate(HWND topLevel, UINT how, ActivationSource source) {
    Model& m = TheModel();
    Window* w = Find(topLevel);
    if (!w || m.active == topLevel) {
        return;
    }
    HWND old = m.active;
    m.active = topLevel;
    if (old && Find(old)) {
        Window* o = Find(old);
        SendMessageW(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, o->minimised ? 1 : 0),
                     reinterpret_cast<LPARAM>(topLevel));
    }
    if (m.active != topLevel || !Find(topLevel)) {
        return;
    }
    SendMessageW(topLevel, WM_ACTIVATE, MAKEWPARAM(how, Find(topLevel)->minimised ? 1 : 0),
                 reinterpret_cast<LPARAM>(old));
    // Keystrokes must not keep going to a window that lost activation.
    if (m.focus && !FocusIsWithin(m.active)) {
        HWND lost = m.focus;
        m.focus = nullptr;
        SendMessageW(lost, WM_KILLFOCUS, 0, 0);
    }
    if (source == ActivationSource::Program) {
        GiveKeyboard(topLevel);
    }
}

}  // namespace platform::wm

using namespace platform::wm;

HWND SetFocus(HWND hwnd) {
    Model& m = TheModel();
    HWND old = m.focus;
    if (hwnd && !Find(hwnd)) {
        return nullptr;
    }
    if (hwnd == old) {
        return old;
    }
    if (hwnd) {
        HWND top = TopLevelOf(hwnd);
        if (m.active != top && IsShownOnScreen(top)) {
            Activate(top, WA_ACTIVE);
        }
    }
    old = m.focus;
    if (hwnd == old) {
        return old;
    }
    m.focus = hwnd;
    if (old && Find(old)) {
        SendMessageW(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    }
    if (hwnd && m.focus == hwnd) {
        SendMessageW(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    }
    return old;
}

HWND GetFocus() {
    return TheModel().focus;
}

HWND SetActiveWindow(HWND hwnd) {
    HWND old = TheModel().active;
    HWND top = TopLevelOf(hwnd);
    if (top) {
        Activate(top, WA_ACTIVE);
    }
    return old;
}

HWND GetActiveWindow() {
    return TheModel().active;
}

BOOL SetForegroundWindow(HWND hwnd) {
    HWND top = TopLevelOf(hwnd);
    if (!top) {
        return FALSE;
    }
    BringToTop(top);
    Activate(top, WA_ACTIVE);
    return TRUE;
}

HWND SetCapture(HWND hwnd) {
    Model& m = TheModel();
    HWND old = m.capture;
    if (!Find(hwnd)) {
        return old;
    }
    if (old && old != hwnd) {
        SendMessageW(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
        platform::TheBackend().SetPointerGrab(TopLevelOf(old), false);
    }
    m.capture = hwnd;
    platform::TheBackend().SetPointerGrab(TopLevelOf(hwnd), true);
    return old;
}

BOOL ReleaseCapture() {
    Model& m = TheModel();
    HWND old = m.capture;
    if (!old) {
        return TRUE;
    }
    m.capture = nullptr;
    platform::TheBackend().SetPointerGrab(TopLevelOf(old), false);
    if (Find(old)) {
        SendMessageW(old, WM_CAPTURECHANGED, 0, 0);
    }
    return TRUE;
}

HWND GetCapture() {
    return TheModel().capture;
}
