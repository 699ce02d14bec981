// Dialogs from templates: creation (the window, then its controls, then WM_INITDIALOG), the
// default dialog procedure, keyboard handling and ending a dialog.
#include <algorithm>
#include <cwchar>

#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_internal.h"
#include "platform/resources/resources.h"
#include "platform/window/dialog_state.h"
#include "platform/window/window_model.h"

namespace platform::wm {

namespace {

struct DialogCreateParams {
    DLGPROC proc;
    LPARAM param;
};

RECT ToPixels(const SIZE& units, int x, int y, int cx, int cy) {
    return RECT{x * units.cx / 4, y * units.cy / 8, (x + cx) * units.cx / 4,
                (y + cy) * units.cy / 8};
}

HWND FirstTabStop(HWND dialog) {
    Window* d = Find(dialog);
    for (HWND child : d->children) {
        Window* c = Find(child);
        if ((c->style & WS_TABSTOP) && (c->style & WS_VISIBLE) && !(c->style & WS_DISABLED)) {
            return child;
        }
    }
    return nullptr;
}

HFONT CreateDialogFont(const DialogTemplate& t) {
    LOGFONTW lf{};
    lf.lfHeight = -MulDiv(t.pointSize, 96, 72);
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    std::wcsncpy(lf.lfFaceName, t.fontFace ? t.fontFace : L"", LF_FACESIZE - 1);
    return CreateFontIndirectW(&lf);
}

LRESULT DefaultDialogBehaviour(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* w = Find(hwnd);
    switch (msg) {
        case WM_NCCREATE: {
            auto* cs = reinterpret_cast<CREATESTRUCTW*>(lParam);
            auto* params = cs ? static_cast<DialogCreateParams*>(cs->lpCreateParams) : nullptr;
            w->isDialog = true;
            w->dialogProc = params ? params->proc : nullptr;
            return TRUE;
        }
        case WM_ERASEBKGND: {
            auto brush = reinterpret_cast<HBRUSH>(
                SendMessageW(hwnd, WM_CTLCOLORDLG, wParam, reinterpret_cast<LPARAM>(hwnd)));
            if (brush) {
                RECT r;
                GetClientRect(hwnd, &r);
                FillRect(reinterpret_cast<HDC>(wParam), &r, brush);
            }
            return 1;
        }
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN: {
            HDC dc = reinterpret_cast<HDC>(wParam);
            SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
            SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
        }
        case WM_CLOSE:
            SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(hwnd, IDCANCEL)));
            return 0;
        case WM_ACTIVATE:
            if (LOWORD(wParam) == WA_INACTIVE) {
                HWND focus = GetFocus();
                if (focus && IsChild(hwnd, focus)) {
                    w->savedFocus = focus;
                }
            } else if (!HIWORD(wParam)) {
                HWND target = IsChild(hwnd, w->savedFocus) ? w->savedFocus : FirstTabStop(hwnd);
                SetFocus(target ? target : hwnd);
            }
            return 0;
        case DM_GETDEFID:
            return MAKELPARAM(IDOK, 0x534B);
        default:
            return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

LRESULT DialogWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefDlgProcW(hwnd, msg, wParam, lParam);
}

HWND NextInTabOrder(HWND dialog, HWND from) {
    Window* d = Find(dialog);
    auto& kids = d->children;
    if (kids.empty()) {
        return nullptr;
    }
    auto it = std::find(kids.begin(), kids.end(), from);
    size_t start = it == kids.end() ? kids.size() - 1 : static_cast<size_t>(it - kids.begin());
    for (size_t i = 1; i <= kids.size(); ++i) {
        Window* c = Find(kids[(start + i) % kids.size()]);
        if ((c->style & WS_TABSTOP) && (c->style & WS_VISIBLE) && !(c->style & WS_DISABLED)) {
            return c->handle;
        }
    }
    return nullptr;
}

}  // namespace

WNDPROC DialogClassProc() {
    return DialogWindowProc;
}

bool DialogHasEnded(HWND dialog, INT_PTR* result) {
    Window* w = Find(dialog);
    if (!w) {
        return true;
    }
    if (result) {
        *result = w->dialogEndResult;
    }
    return w->dialogEnded;
}

}  // namespace platform::wm

using namespace platform::wm;

HWND CreateDialogFromTemplate(const DialogTemplate* t, HWND parent, DLGPROC proc, LPARAM param) {
    if (!t) {
        return nullptr;
    }
    SIZE units{4, 8};
    if (t->style & DS_SETFONT) {
        units = platform::gdi::DialogBaseUnits(t->fontFace, t->pointSize);
    }
    RECT r = ToPixels(units, t->x, t->y, t->cx, t->cy);
    if (!(t->style & WS_CHILD) && parent) {
        POINT origin = ScreenOrigin(TopLevelOf(parent));
        OffsetRect(&r, origin.x, origin.y);
    }
    DialogCreateParams params{proc, param};
    HWND dialog =
        CreateWindowExW(t->exStyle, kDialogClass, L"", t->style & ~WS_VISIBLE, r.left, r.top,
                        r.right - r.left, r.bottom - r.top, parent, nullptr, nullptr, &params);
    if (!dialog) {
        return nullptr;
    }
    Window* d = Find(dialog);
    d->dialogBaseUnits = units;
    HFONT font = (t->style & DS_SETFONT) ? CreateDialogFont(*t) : nullptr;
    d->dialogFont = font;
    if (font) {
        SendMessageW(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
    for (size_t i = 0; i < t->itemCount && IsWindow(dialog); ++i) {
        const DialogItemTemplate& item = t->items[i];
        RECT ir = ToPixels(units, item.x, item.y, item.cx, item.cy);
        HWND control = CreateWindowExW(
            item.exStyle, item.className, item.text ? item.text : L"", item.style | WS_CHILD,
            ir.left, ir.top, ir.right - ir.left, ir.bottom - ir.top, dialog,
            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(item.id)), nullptr, nullptr);
        if (control && font) {
            SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        }
    }
    if (!IsWindow(dialog)) {
        return nullptr;
    }
    HWND first = FirstTabStop(dialog);
    if (SendMessageW(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param) && first &&
        IsWindow(dialog)) {
        Find(dialog)->savedFocus = first;
    }
    if (IsWindow(dialog) && (t->style & WS_VISIBLE)) {
        ShowWindow(dialog, SW_SHOW);
    }
    return IsWindow(dialog) ? dialog : nullptr;
}

LRESULT DefDlgProcW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* w = Find(hwnd);
    if (!w) {
        return 0;
    }
    if (w->dialogProc && msg != WM_NCCREATE) {
        INT_PTR handled = w->dialogProc(hwnd, msg, wParam, lParam);
        if (handled) {
            bool direct =
                msg == WM_INITDIALOG || (msg >= WM_CTLCOLORMSGBOX && msg <= WM_CTLCOLORSTATIC);
            return direct ? handled : GetWindowLongPtrW(hwnd, DWLP_MSGRESULT);
        }
        if (!Find(hwnd)) {
            return 0;
        }
    }
    return DefaultDialogBehaviour(hwnd, msg, wParam, lParam);
}

BOOL EndDialog(HWND dialog, INT_PTR result) {
    Window* w = Find(dialog);
    if (!w) {
        return FALSE;
    }
    w->dialogEnded = true;
    w->dialogEndResult = result;
    ShowWindow(dialog, SW_HIDE);
    return TRUE;
}

BOOL IsDialogMessageW(HWND dialog, MSG* msg) {
    if (!msg || !Find(dialog) || (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd))) {
        return FALSE;
    }
    if (msg->message == WM_KEYDOWN) {
        LRESULT code =
            SendMessageW(msg->hwnd, WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg));
        bool wantsAll = (code & DLGC_WANTALLKEYS) != 0;
        switch (msg->wParam) {
            case VK_ESCAPE:
                if (!wantsAll) {
                    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
                    return TRUE;
                }
                break;
            case VK_RETURN:
                if (!wantsAll) {
                    int id =
                        LOWORD(static_cast<DWORD_PTR>(SendMessageW(dialog, DM_GETDEFID, 0, 0)));
                    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
                    return TRUE;
                }
                break;
            case VK_TAB:
                if (!wantsAll) {
                    if (HWND next = NextInTabOrder(dialog, GetFocus())) {
                        SetFocus(next);
                    }
                    return TRUE;
                }
                break;
            default:
                break;
        }
    }
    TranslateMessage(msg);
    DispatchMessageW(msg);
    return TRUE;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
    Window* d = Find(dialog);
    if (!d || d->children.empty()) {
        return nullptr;
    }
    auto& kids = d->children;
    auto it = std::find(kids.begin(), kids.end(), control);
    if (it == kids.end()) {
        return nullptr;
    }
    // The group runs from the nearest WS_GROUP control at or before `control` to the control
    // before the next WS_GROUP.
    size_t at = static_cast<size_t>(it - kids.begin());
    size_t first = at;
    while (first > 0 && !(Find(kids[first])->style & WS_GROUP)) {
        --first;
    }
    size_t last = at;
    while (last + 1 < kids.size() && !(Find(kids[last + 1])->style & WS_GROUP)) {
        ++last;
    }
    size_t count = last - first + 1;
    for (size_t step = 1; step <= count; ++step) {
        size_t offset =
            previous ? (at - first + count - step) % count : (at - first + step) % count;
        Window* c = Find(kids[first + offset]);
        if ((c->style & WS_VISIBLE) && !(c->style & WS_DISABLED)) {
            return c->handle;
        }
    }
    return control;
}
