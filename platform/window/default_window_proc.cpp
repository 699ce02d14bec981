// The default behaviours every window gets: text, icons, hit-testing, caption drags and
// border sizing, system commands, closing, erasing and painting.
#include <algorithm>

#include "platform/backend/backend.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_internal.h"
#include "platform/window/window_model.h"

namespace platform::wm {

namespace {

LRESULT SystemCommand(HWND hwnd, WPARAM command) {
    switch (command & 0xFFF0) {
        case SC_MOVE:
            StartMoveSize(hwnd, HTCAPTION);
            return 0;
        case SC_SIZE: {
            // The low bits name the edge: 1 left ... 8 bottom-right, as the hit codes from HTLEFT.
            WPARAM edge = command & 0xF;
            if (edge >= 1 && edge <= 8) {
                StartMoveSize(hwnd, HTLEFT + static_cast<LRESULT>(edge) - 1);
            }
            return 0;
        }
        case SC_MINIMIZE:
            ShowWindow(hwnd, SW_MINIMIZE);
            return 0;
        case SC_MAXIMIZE:
            ShowWindow(hwnd, SW_SHOWMAXIMIZED);
            return 0;
        case SC_RESTORE:
            ShowWindow(hwnd, SW_RESTORE);
            return 0;
        case SC_CLOSE:
            SendMessageW(hwnd, WM_CLOSE, 0, 0);
            return 0;
        default:
            return 0;
    }
}

LRESULT SetText(Window& w, LPCWSTR text) {
    w.text = text ? text : L"";
    if (IsTopLevel(w) && w.shownOnScreen) {
        platform::TheBackend().SetTitle(w.handle, w.text);
    }
    return TRUE;
}

LRESULT SetIcon(Window& w, WPARAM which, HICON icon) {
    HICON& slot = which == ICON_BIG ? w.bigIcon : w.smallIcon;
    HICON previous = slot;
    slot = icon;
    if (IsTopLevel(w) && w.shownOnScreen && icon) {
        if (cairo_surface_t* surface = platform::gdi::IconSurface(icon, 48)) {
            cairo_surface_flush(surface);
            platform::TheBackend().SetIcon(w.handle,
                                           PictureView{cairo_image_surface_get_width(surface),
                                                       cairo_image_surface_get_height(surface),
                                                       cairo_image_surface_get_stride(surface),
                                                       cairo_image_surface_get_data(surface)});
        }
    }
    return reinterpret_cast<LRESULT>(previous);
}

LRESULT GetText(const Window& w, WPARAM max, LPARAM buffer) {
    auto* out = reinterpret_cast<wchar_t*>(buffer);
    if (!out || max == 0) {
        return 0;
    }
    size_t n = std::min(w.text.size(), static_cast<size_t>(max) - 1);
    std::copy_n(w.text.data(), n, out);
    out[n] = L'\0';
    return static_cast<LRESULT>(n);
}

}  // namespace

}  // namespace platform::wm

using namespace platform::wm;

LRESULT DefWindowProcW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* w = Find(hwnd);
    if (!w) {
        return 0;
    }
    switch (msg) {
        case WM_NCCREATE:
            return TRUE;
        case WM_SETTEXT:
            return SetText(*w, reinterpret_cast<LPCWSTR>(lParam));
        case WM_GETTEXT:
            return GetText(*w, wParam, lParam);
        case WM_GETTEXTLENGTH:
            return static_cast<LRESULT>(w->text.size());
        case WM_SETICON:
            return SetIcon(*w, wParam, reinterpret_cast<HICON>(lParam));
        case WM_GETICON:
            return reinterpret_cast<LRESULT>(wParam == ICON_BIG ? w->bigIcon : w->smallIcon);
        case WM_SETFONT:
            w->font = reinterpret_cast<HFONT>(wParam);
            if (LOWORD(static_cast<DWORD_PTR>(lParam))) {
                InvalidateAll(hwnd, true);
            }
            return 0;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(w->font);
        case WM_NCHITTEST: {
            RECT r = ScreenRect(hwnd);
            POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            bool inside = p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
            return inside ? HTCLIENT : HTNOWHERE;
        }
        case WM_NCLBUTTONDOWN:
            if (static_cast<LRESULT>(wParam) == HTCAPTION) {
                SendMessageW(hwnd, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, lParam);
            } else if (static_cast<LRESULT>(wParam) >= HTLEFT &&
                       static_cast<LRESULT>(wParam) <= HTBOTTOMRIGHT) {
                SendMessageW(hwnd, WM_SYSCOMMAND, SC_SIZE + (wParam - HTLEFT + 1), lParam);
            }
            return 0;
        case WM_SYSCOMMAND:
            return SystemCommand(hwnd, wParam);
        case WM_CLOSE:
            DestroyWindow(hwnd);
            return 0;
        case WM_ACTIVATE:
            if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam)) {
                SetFocus(hwnd);
            }
            return 0;
        case WM_ERASEBKGND: {
            HBRUSH brush = w->windowClass->background;
            if (!brush) {
                return 0;
            }
            RECT r;
            GetClientRect(hwnd, &r);
            FillRect(reinterpret_cast<HDC>(wParam), &r, brush);
            return 1;
        }
        case WM_PAINT: {
            PAINTSTRUCT ps;
            BeginPaint(hwnd, &ps);
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_CTLCOLORMSGBOX:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSCROLLBAR:
        case WM_CTLCOLORSTATIC: {
            HDC dc = reinterpret_cast<HDC>(wParam);
            SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
            SetBkColor(dc, GetSysColor(COLOR_WINDOW));
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
        }
        default:
            return 0;
    }
}
