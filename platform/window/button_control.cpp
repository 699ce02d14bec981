// The push button: pressing with capture, pushed state while the mouse is over it, a click
// on release over it, focus and check state, and owner drawing through WM_DRAWITEM.
#include "platform/gdi/gdi.h"
#include "platform/window/built_in_controls.h"
#include "platform/window/window_model.h"

namespace platform::wm {

namespace {

bool IsOwnerDrawn(const Window& w) {
    return (w.style & BS_TYPEMASK) == BS_OWNERDRAW;
}

void SetPushed(HWND hwnd, bool pushed) {
    SendMessageW(hwnd, BM_SETSTATE, pushed ? 1 : 0, 0);
}

// Over the button: inside its client area and, for a shaped button, inside its shape.
bool PointInside(HWND hwnd, LPARAM lParam) {
    RECT r;
    GetClientRect(hwnd, &r);
    POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    const Window* w = Find(hwnd);
    return PtInRect(&r, p) && (!w->region || PtInRegion(w->region, p.x, p.y));
}

// Owner-drawn buttons report a double click instead of taking it as a second press.
bool ReportsDoubleClicks(const Window& w) {
    return IsOwnerDrawn(w) || (w.style & BS_NOTIFY);
}

void Notify(HWND hwnd, UINT code) {
    Window* w = Find(hwnd);
    if (w && w->parent) {
        SendMessageW(w->parent, WM_COMMAND, MAKEWPARAM(w->id, code),
                     reinterpret_cast<LPARAM>(hwnd));
    }
}

void NotifyClicked(HWND hwnd) {
    Notify(hwnd, BN_CLICKED);
}

void Paint(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    Window* w = Find(hwnd);
    RECT r;
    GetClientRect(hwnd, &r);
    UINT state = (w->buttonState & BST_PUSHED) ? ODS_SELECTED : 0;
    if (GetFocus() == hwnd) {
        state |= ODS_FOCUS;
    }
    if (w->style & WS_DISABLED) {
        state |= ODS_DISABLED;
    }
    if (IsOwnerDrawn(*w) && w->parent) {
        // The owner draws with the button's font, as it would draw any other caption.
        HGDIOBJ oldFont = SelectObject(dc, w->font ? w->font : GetStockObject(DEFAULT_GUI_FONT));
        DRAWITEMSTRUCT dis{ODT_BUTTON, w->id, 0, ODA_DRAWENTIRE, state, hwnd, dc, r, 0};
        SendMessageW(w->parent, WM_DRAWITEM, w->id, reinterpret_cast<LPARAM>(&dis));
        SelectObject(dc, oldFont);
    } else {
        FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
        FrameRect(dc, &r, GetSysColorBrush(COLOR_BTNSHADOW));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor((state & ODS_DISABLED) ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
        HGDIOBJ oldFont = SelectObject(dc, w->font ? w->font : GetStockObject(DEFAULT_GUI_FONT));
        if (state & ODS_SELECTED) {
            OffsetRect(&r, 1, 1);
        }
        DrawTextW(dc, w->text.c_str(), -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        SelectObject(dc, oldFont);
    }
    EndPaint(hwnd, &ps);
}

LRESULT ButtonWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* w = Find(hwnd);
    if (!w) {
        return 0;
    }
    switch (msg) {
        case WM_GETDLGCODE:
            return DLGC_BUTTON;
        case WM_LBUTTONDBLCLK:
            if (ReportsDoubleClicks(*w)) {
                Notify(hwnd, BN_DOUBLECLICKED);
                return 0;
            }
            [[fallthrough]];
        case WM_LBUTTONDOWN:
            SetFocus(hwnd);
            SetCapture(hwnd);
            SetPushed(hwnd, true);
            return 0;
        case WM_MOUSEMOVE:
            if (GetCapture() == hwnd && (wParam & MK_LBUTTON)) {
                bool inside = PointInside(hwnd, lParam);
                if (inside != ((w->buttonState & BST_PUSHED) != 0)) {
                    SetPushed(hwnd, inside);
                }
            }
            return 0;
        case WM_LBUTTONUP: {
            if (GetCapture() != hwnd) {
                return 0;
            }
            bool click = (w->buttonState & BST_PUSHED) && PointInside(hwnd, lParam);
            ReleaseCapture();
            if (click) {
                NotifyClicked(hwnd);
            }
            return 0;
        }
        case WM_CAPTURECHANGED:
            if (w->buttonState & BST_PUSHED) {
                SetPushed(hwnd, false);
            }
            return 0;
        case WM_KEYDOWN:
            if (wParam == VK_SPACE) {
                SetPushed(hwnd, true);
            }
            return 0;
        case WM_KEYUP:
            if (wParam == VK_SPACE && (w->buttonState & BST_PUSHED)) {
                SetPushed(hwnd, false);
                NotifyClicked(hwnd);
            }
            return 0;
        case BM_SETSTATE: {
            UINT before = w->buttonState;
            w->buttonState = wParam ? (before | BST_PUSHED) : (before & ~BST_PUSHED);
            if (before != w->buttonState) {
                InvalidateRect(hwnd, nullptr, FALSE);
            }
            return 0;
        }
        case BM_GETSTATE:
            return static_cast<LRESULT>(w->buttonState | (GetFocus() == hwnd ? BST_FOCUS : 0));
        case BM_SETCHECK:
            w->buttonState =
                (w->buttonState & ~BST_CHECKED) | (wParam == BST_CHECKED ? BST_CHECKED : 0);
            InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case BM_GETCHECK:
            return static_cast<LRESULT>(w->buttonState & BST_CHECKED);
        case BM_CLICK:
            NotifyClicked(hwnd);
            return 0;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
        case WM_ENABLE:
            InvalidateRect(hwnd, nullptr, FALSE);
            return 0;
        case WM_SETTEXT: {
            LRESULT r = DefWindowProcW(hwnd, msg, wParam, lParam);
            InvalidateRect(hwnd, nullptr, TRUE);
            return r;
        }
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

WNDPROC ButtonProc() {
    return ButtonWindowProc;
}

}  // namespace platform::wm
