// Mouse input: targets, activation on press, double clicks, leave tracking and the
// move/size tracking that follows a caption or border press.
#include <algorithm>
#include <cstdlib>

#include "platform/window/window_model.h"

namespace platform::wm {

namespace {

constexpr std::int64_t kDoubleClickMs = 500;
constexpr int kDoubleClickDistance = 4;

void Deliver(MSG msg) {
    DeliverMessage(&msg);
}

WPARAM KeyFlags() {
    return TheModel().leftDown ? MK_LBUTTON : 0;
}

void PostLeaveIfLeft(HWND under) {
    Model& m = TheModel();
    HWND tracked = m.leaveTracking.hwnd;
    if (tracked && tracked != under) {
        m.leaveTracking.hwnd = nullptr;
        Deliver(MSG{tracked, WM_MOUSELEAVE, 0, 0, m.messageTime, m.cursor});
    }
}

MSG MouseMessage(HWND target, LRESULT hit, UINT clientMsg, UINT ncMsg, POINT screen,
                 std::int64_t timeMs) {
    Model& m = TheModel();
    if (hit == HTCLIENT) {
        POINT p = screen;
        ScreenToClient(target, &p);
        return MSG{target,  clientMsg, KeyFlags(), MAKELPARAM(p.x, p.y), static_cast<DWORD>(timeMs),
                   m.cursor};
    }
    return MSG{target,
               ncMsg,
               static_cast<WPARAM>(hit),
               MAKELPARAM(screen.x, screen.y),
               static_cast<DWORD>(timeMs),
               m.cursor};
}

HWND TargetAt(POINT screen, LRESULT* hit) {
    Model& m = TheModel();
    if (m.capture) {
        *hit = HTCLIENT;
        return m.capture;
    }
    return ChildAt(nullptr, screen, hit);
}

void TrackMoveSize(POINT screen) {
    Model& m = TheModel();
    MoveSizeTracking& t = m.moveSize;
    int dx = screen.x - t.startCursor.x;
    int dy = screen.y - t.startCursor.y;
    RECT r = t.startRect;
    if (t.hit == HTCAPTION) {
        SetWindowPos(t.hwnd, nullptr, r.left + dx, r.top + dy, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    const MINMAXINFO mmi = TrackingSizes(t.hwnd);
    bool left = t.hit == HTLEFT || t.hit == HTTOPLEFT || t.hit == HTBOTTOMLEFT;
    bool right = t.hit == HTRIGHT || t.hit == HTTOPRIGHT || t.hit == HTBOTTOMRIGHT;
    bool top = t.hit == HTTOP || t.hit == HTTOPLEFT || t.hit == HTTOPRIGHT;
    bool bottom = t.hit == HTBOTTOM || t.hit == HTBOTTOMLEFT || t.hit == HTBOTTOMRIGHT;
    auto clampSize = [](LONG size, LONG lo, LONG hi) { return std::clamp(size, lo, hi); };
    if (left) {
        LONG width = clampSize(r.right - (r.left + dx), mmi.ptMinTrackSize.x, mmi.ptMaxTrackSize.x);
        r.left = r.right - width;
    }
    if (right) {
        LONG width = clampSize(r.right + dx - r.left, mmi.ptMinTrackSize.x, mmi.ptMaxTrackSize.x);
        r.right = r.left + width;
    }
    if (top) {
        LONG height =
            clampSize(r.bottom - (r.top + dy), mmi.ptMinTrackSize.y, mmi.ptMaxTrackSize.y);
        r.top = r.bottom - height;
    }
    if (bottom) {
        LONG height = clampSize(r.bottom + dy - r.top, mmi.ptMinTrackSize.y, mmi.ptMaxTrackSize.y);
        r.bottom = r.top + height;
    }
    SetWindowPos(t.hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

bool IsDoubleClick(HWND target, LRESULT hit, POINT screen, std::int64_t timeMs) {
    Model& m = TheModel();
    bool sameSpot = std::abs(screen.x - m.lastClickPoint.x) <= kDoubleClickDistance &&
                    std::abs(screen.y - m.lastClickPoint.y) <= kDoubleClickDistance;
    bool isDouble = target == m.lastClickWindow && hit == m.lastClickHit &&
                    timeMs - m.lastClickTime <= kDoubleClickMs && sameSpot;
    Window* w = Find(target);
    bool wantsDouble = hit != HTCLIENT || (w->windowClass->style & CS_DBLCLKS);
    if (isDouble && wantsDouble) {
        m.lastClickWindow = nullptr;
        return true;
    }
    m.lastClickWindow = target;
    m.lastClickTime = timeMs;
    m.lastClickPoint = screen;
    m.lastClickHit = hit;
    return false;
}

}  // namespace

void StartMoveSize(HWND hwnd, LRESULT hit) {
    Model& m = TheModel();
    if (!m.leftDown || !Find(hwnd)) {
        return;
    }
    m.moveSize = MoveSizeTracking{hwnd, hit, m.cursor, ScreenRect(hwnd)};
    SendMessageW(hwnd, WM_ENTERSIZEMOVE, 0, 0);
    SetCapture(hwnd);
}

void StopMoveSize() {
    Model& m = TheModel();
    HWND hwnd = m.moveSize.hwnd;
    if (!hwnd) {
        return;
    }
    m.moveSize = MoveSizeTracking{};
    if (m.capture == hwnd) {
        ReleaseCapture();
    }
    SendMessageW(hwnd, WM_EXITSIZEMOVE, 0, 0);
}

void CancelMouseTracking(HWND hwnd) {
    Model& m = TheModel();
    if (m.leaveTracking.hwnd == hwnd) {
        m.leaveTracking.hwnd = nullptr;
    }
}

void ProcessMouseMove(POINT screen, std::int64_t timeMs) {
    Model& m = TheModel();
    m.cursor = screen;
    if (m.moveSize.hwnd) {
        TrackMoveSize(screen);
        return;
    }
    LRESULT underHit = HTNOWHERE;
    HWND under = ChildAt(nullptr, screen, &underHit);
    PostLeaveIfLeft(under);
    LRESULT hit = HTNOWHERE;
    HWND target = TargetAt(screen, &hit);
    if (!target) {
        return;
    }
    Deliver(MouseMessage(target, hit, WM_MOUSEMOVE, WM_NCMOUSEMOVE, screen, timeMs));
}

void ProcessMouseButton(bool left, bool down, POINT screen, std::int64_t timeMs) {
    Model& m = TheModel();
    m.cursor = screen;
    if (left) {
        m.leftDown = down;
    }
    if (m.moveSize.hwnd) {
        if (left && !down) {
            StopMoveSize();
        }
        return;
    }
    LRESULT hit = HTNOWHERE;
    HWND target = TargetAt(screen, &hit);
    if (!target) {
        return;
    }
    if (!left) {
        Deliver(MouseMessage(target, hit, down ? WM_RBUTTONDOWN : WM_RBUTTONUP, WM_NULL, screen,
                             timeMs));
        return;
    }
    if (!down) {
        Deliver(MouseMessage(target, hit, WM_LBUTTONUP, WM_NCLBUTTONUP, screen, timeMs));
        return;
    }
    HWND top = TopLevelOf(target);
    if (top && m.active != top) {
        BringToTop(top);
        Activate(top, WA_CLICKACTIVE);
    }
    if (!Find(target)) {
        return;
    }
    bool isDouble = IsDoubleClick(target, hit, screen, timeMs);
    Deliver(MouseMessage(target, hit, isDouble ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN,
                         isDouble ? WM_NCLBUTTONDBLCLK : WM_NCLBUTTONDOWN, screen, timeMs));
}

}  // namespace platform::wm

using namespace platform::wm;

BOOL TrackMouseEvent(TRACKMOUSEEVENT* track) {
    if (!track || !(track->dwFlags & TME_LEAVE)) {
        return FALSE;
    }
    Model& m = TheModel();
    if (track->dwFlags & TME_CANCEL) {
        if (m.leaveTracking.hwnd == track->hwndTrack) {
            m.leaveTracking.hwnd = nullptr;
        }
        return TRUE;
    }
    if (!Find(track->hwndTrack)) {
        return FALSE;
    }
    LRESULT hit;
    if (ChildAt(nullptr, m.cursor, &hit) != track->hwndTrack) {
        // The mouse is already elsewhere: the leave comes at once.
        PostMessageW(track->hwndTrack, WM_MOUSELEAVE, 0, 0);
        return TRUE;
    }
    m.leaveTracking.hwnd = track->hwndTrack;
    return TRUE;
}
