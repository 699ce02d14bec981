// The static control: text or a bitmap, transparent to the mouse unless it notifies.
#include "platform/gdi/gdi.h"
#include "platform/window/built_in_controls.h"
#include "platform/window/window_model.h"

namespace platform::wm {

namespace {

bool IsBitmapStatic(const Window& w) {
    return (w.style & SS_TYPEMASK) == SS_BITMAP;
}

void PaintBitmap(HDC dc, HBITMAP bitmap) {
    BITMAP info{};
    if (!bitmap || !GetObjectW(bitmap, sizeof(info), &info)) {
        return;
    }
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(dc, 0, 0, info.bmWidth, info.bmHeight, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
}

void PaintText(HWND hwnd, Window& w, HDC dc, HBRUSH brush) {
    RECT r;
    GetClientRect(hwnd, &r);
    if (brush) {
        FillRect(dc, &r, brush);
    }
    UINT align = DT_LEFT;
    if ((w.style & SS_TYPEMASK) == SS_CENTER) {
        align = DT_CENTER;
    } else if ((w.style & SS_TYPEMASK) == SS_RIGHT) {
        align = DT_RIGHT;
    }
    HGDIOBJ oldFont = SelectObject(dc, w.font ? w.font : GetStockObject(DEFAULT_GUI_FONT));
    if (w.style & WS_DISABLED) {
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    }
    DrawTextW(dc, w.text.c_str(), -1, &r, align | DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(dc, oldFont);
}

void Paint(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    Window* w = Find(hwnd);
    auto brush = reinterpret_cast<HBRUSH>(w->parent ? SendMessageW(w->parent, WM_CTLCOLORSTATIC,
                                                                   reinterpret_cast<WPARAM>(dc),
                                                                   reinterpret_cast<LPARAM>(hwnd))
                                                    : 0);
    if ((w = Find(hwnd))) {
        if (IsBitmapStatic(*w)) {
            PaintBitmap(dc, reinterpret_cast<HBITMAP>(w->image));
        } else {
            PaintText(hwnd, *w, dc, brush);
        }
    }
    EndPaint(hwnd, &ps);
}

LRESULT SetImage(HWND hwnd, Window& w, WPARAM type, LPARAM image) {
    if (type != IMAGE_BITMAP) {
        return 0;
    }
    HGDIOBJ previous = w.image;
    w.image = reinterpret_cast<HGDIOBJ>(image);
    BITMAP info{};
    if (IsBitmapStatic(w) && w.image && GetObjectW(w.image, sizeof(info), &info)) {
        SetWindowPos(hwnd, nullptr, 0, 0, info.bmWidth, info.bmHeight,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    InvalidateRect(hwnd, nullptr, TRUE);
    return reinterpret_cast<LRESULT>(previous);
}

LRESULT StaticWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* w = Find(hwnd);
    if (!w) {
        return 0;
    }
    switch (msg) {
        case WM_NCHITTEST:
            return (w->style & SS_NOTIFY) ? DefWindowProcW(hwnd, msg, wParam, lParam)
                                          : HTTRANSPARENT;
        case WM_GETDLGCODE:
            return DLGC_STATIC;
        case STM_SETIMAGE:
            return SetImage(hwnd, *w, wParam, lParam);
        case STM_GETIMAGE:
            return reinterpret_cast<LRESULT>(w->image);
        case WM_SETTEXT: {
            LRESULT r = DefWindowProcW(hwnd, msg, wParam, lParam);
            InvalidateRect(hwnd, nullptr, TRUE);
            return r;
        }
        case WM_ENABLE:
            InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT:
            Paint(hwnd);
            return 0;
        case WM_NCDESTROY:
            // The control owns the picture handed to it.
            if (w->image) {
                DeleteObject(w->image);
                w->image = nullptr;
            }
            return 0;
        default:
            return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

}  // namespace

WNDPROC StaticProc() {
    return StaticWindowProc;
}

}  // namespace platform::wm
