// The tooltip control: a small popup with a tool's text that appears after the mouse has
// rested over the tool, and goes when the mouse leaves or presses.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/window/built_in_controls.h"
#include "platform/window/common_controls.h"
#include "platform/window/window_model.h"

namespace platform::wm {

namespace {

constexpr UINT_PTR kShowTimer = 1;
constexpr UINT_PTR kPopTimer = 2;
constexpr UINT_PTR kLeaveCheckTimer = 3;
constexpr UINT kLeaveCheckMs = 100;
constexpr int kPadding = 4;

struct Tool {
    HWND hwnd;
    UINT_PTR id;
    std::wstring text;
};

struct TooltipState {
    std::vector<Tool> tools;
    bool active = true;
    HWND hoverWindow = nullptr;
};

TooltipState& StateOf(Window& w) {
    if (!w.controlData) {
        w.controlData = std::make_shared<TooltipState>();
    }
    return *static_cast<TooltipState*>(w.controlData.get());
}

Tool* FindTool(TooltipState& s, HWND hwnd) {
    auto it =
        std::find_if(s.tools.begin(), s.tools.end(), [&](const Tool& t) { return t.hwnd == hwnd; });
    return it == s.tools.end() ? nullptr : &*it;
}

void Pop(HWND tip, TooltipState& s) {
    KillTimer(tip, kShowTimer);
    KillTimer(tip, kPopTimer);
    KillTimer(tip, kLeaveCheckTimer);
    s.hoverWindow = nullptr;
    ShowWindow(tip, SW_HIDE);
}

void Appear(HWND tip, TooltipState& s) {
    Tool* tool = FindTool(s, s.hoverWindow);
    if (!tool || tool->text.empty()) {
        return;
    }
    HDC screen = GetDC(tip);
    HGDIOBJ old = SelectObject(screen, GetStockObject(DEFAULT_GUI_FONT));
    SIZE extent{};
    GetTextExtentPoint32W(screen, tool->text.c_str(), static_cast<int>(tool->text.size()), &extent);
    SelectObject(screen, old);
    ReleaseDC(tip, screen);
    SetWindowTextW(tip, tool->text.c_str());
    POINT cursor;
    GetCursorPos(&cursor);
    int width = extent.cx + 2 * kPadding;
    int height = extent.cy + 2 * kPadding;
    RECT screenRect = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    int x = std::clamp<int>(cursor.x, screenRect.left,
                            std::max<int>(screenRect.left, screenRect.right - width));
    int y = cursor.y + 20;
    if (y + height > screenRect.bottom) {
        y = cursor.y - height - 4;
    }
    SetWindowPos(tip, nullptr, x, y, width, height, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    SetTimer(tip, kPopTimer, kTooltipAutoPopMs, nullptr);
    SetTimer(tip, kLeaveCheckTimer, kLeaveCheckMs, nullptr);
}

void Relay(HWND tip, TooltipState& s, const MSG& msg) {
    if (!s.active || !FindTool(s, msg.hwnd)) {
        return;
    }
    if (msg.message == WM_MOUSEMOVE) {
        if (s.hoverWindow != msg.hwnd) {
            Pop(tip, s);
            s.hoverWindow = msg.hwnd;
            SetTimer(tip, kShowTimer, kTooltipInitialDelayMs, nullptr);
        }
        return;
    }
    if (msg.message == WM_LBUTTONDOWN || msg.message == WM_LBUTTONUP) {
        Pop(tip, s);
    }
}

void Paint(HWND tip) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(tip, &ps);
    RECT r;
    GetClientRect(tip, &r);
    FillRect(dc, &r, GetSysColorBrush(COLOR_INFOBK));
    FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOWTEXT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_INFOTEXT));
    HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    Window* w = Find(tip);
    DrawTextW(dc, w->text.c_str(), -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, old);
    EndPaint(tip, &ps);
}

LRESULT TooltipWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* w = Find(hwnd);
    if (!w) {
        return 0;
    }
    TooltipState& s = StateOf(*w);
    switch (msg) {
        case WM_NCHITTEST:
            return HTTRANSPARENT;
        case TTM_ADDTOOLW: {
            auto* info = reinterpret_cast<const TOOLINFOW*>(lParam);
            if (!info) {
                return FALSE;
            }
            HWND tool =
                (info->uFlags & TTF_IDISHWND) ? reinterpret_cast<HWND>(info->uId) : info->hwnd;
            s.tools.push_back(Tool{tool, info->uId, info->lpszText ? info->lpszText : L""});
            return TRUE;
        }
        case TTM_UPDATETIPTEXTW: {
            auto* info = reinterpret_cast<const TOOLINFOW*>(lParam);
            if (!info) {
                return 0;
            }
            HWND tool =
                (info->uFlags & TTF_IDISHWND) ? reinterpret_cast<HWND>(info->uId) : info->hwnd;
            if (Tool* t = FindTool(s, tool)) {
                t->text = info->lpszText ? info->lpszText : L"";
            }
            return 0;
        }
        case TTM_ACTIVATE:
            s.active = wParam != 0;
            if (!s.active) {
                Pop(hwnd, s);
            }
            return 0;
        case TTM_RELAYEVENT:
            if (lParam) {
                Relay(hwnd, s, *reinterpret_cast<const MSG*>(lParam));
            }
            return 0;
        case WM_TIMER:
            if (wParam == kShowTimer) {
                KillTimer(hwnd, kShowTimer);
                POINT cursor;
                GetCursorPos(&cursor);
                if (WindowFromPoint(cursor) == s.hoverWindow) {
                    Appear(hwnd, s);
                } else {
                    s.hoverWindow = nullptr;
                }
            } else if (wParam == kPopTimer) {
                Pop(hwnd, s);
            } else if (wParam == kLeaveCheckTimer) {
                POINT cursor;
                GetCursorPos(&cursor);
                if (WindowFromPoint(cursor) != s.hoverWindow) {
                    Pop(hwnd, s);
                }
            }
            return 0;
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT:
            Paint(hwnd);
            return 0;
        default:
            return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

}  // namespace

WNDPROC TooltipProc() {
    return TooltipWindowProc;
}

}  // namespace platform::wm
