// The web browser control's window: its procedure, the controls alive, and how they follow the
// window model (places, visibility, presented pictures) and tell it where their views are.
#include <map>
#include <memory>

#include "platform/gdi/gdi.h"
#include "platform/web/web_browser_api.h"
#include "platform/web/web_browser_control.h"
#include "platform/window/window_api.h"
#include "platform/window/window_change.h"
#include "platform/window/window_queries.h"

namespace platform::web {

namespace {

std::map<HWND, std::shared_ptr<WebBrowserControl>>& Controls() {
    static std::map<HWND, std::shared_ptr<WebBrowserControl>> controls;
    return controls;
}

std::shared_ptr<WebBrowserControl> ControlOf(HWND hwnd) {
    auto& controls = Controls();
    auto found = controls.find(hwnd);
    return found != controls.end() ? found->second : nullptr;
}

// Calls `action` on every control alive now; it may create or destroy controls.
template <typename Action>
void ForEachControl(Action action) {
    std::vector<std::shared_ptr<WebBrowserControl>> alive;
    for (const auto& [hwnd, control] : Controls()) {
        alive.push_back(control);
    }
    for (const auto& control : alive) {
        action(*control);
    }
}

void OnWindowChange(HWND, wm::WindowChange change) {
    if (change == wm::WindowChange::Presented) {
        ForEachControl([](WebBrowserControl& control) { control.TopLevelPresented(); });
    }
    ForEachControl([](WebBrowserControl& control) { control.FollowWindow(); });
}

void HostedRectsOf(HWND topLevel, std::vector<RECT>& rects) {
    for (const auto& [hwnd, control] : Controls()) {
        RECT rect;
        if (control->ShownRect(topLevel, &rect)) {
            rects.push_back(rect);
        }
    }
}

void FollowTheModel() {
    static bool following = false;
    if (!following) {
        following = true;
        wm::SetWindowChangeHook(OnWindowChange);
        wm::SetHostedRectsProvider(HostedRectsOf);
    }
}

void Paint(HWND hwnd) {
    PAINTSTRUCT paint;
    BeginPaint(hwnd, &paint);
    EndPaint(hwnd, &paint);
}

LRESULT BrowserWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_NCCREATE:
            FollowTheModel();
            Controls()[hwnd] = WebBrowserControl::Create(hwnd);
            wm::MarkHostsWebView(hwnd);
            return TRUE;
        case WM_GETDLGCODE:
            return DLGC_WANTALLKEYS;
        case WM_SETFOCUS:
            if (auto control = ControlOf(hwnd)) {
                control->FocusGained();
            }
            return 0;
        case WM_LBUTTONDOWN:
            if (GetFocus() != hwnd) {
                SetFocus(hwnd);
            }
            return 0;
        case WM_ERASEBKGND:
            // Nothing of its own: until a page has painted, what the window holds beneath the
            // control (or, where it is see-through, what lies behind it) shows, never an empty
            // white page.
            return 1;
        case WM_PAINT:
            Paint(hwnd);
            return 0;
        case WM_DESTROY:
            if (auto control = ControlOf(hwnd)) {
                control->Destroyed();
            }
            return 0;
        case WM_NCDESTROY:
            Controls().erase(hwnd);
            return 0;
        default:
            return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

}  // namespace

void RegisterWebBrowserClass() {
    wm::RegisterSystemClass(kWebBrowserClass, 0, BrowserWindowProc);
}

IDispatch* ControlAutomation(HWND control) {
    std::shared_ptr<WebBrowserControl> found = ControlOf(control);
    return found ? found->Automation() : nullptr;
}

}  // namespace platform::web
