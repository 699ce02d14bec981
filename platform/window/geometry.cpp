// Window rectangles, coordinates, showing, minimising and maximising.
#include <algorithm>

#include "platform/backend/backend.h"
#include "platform/window/window_change.h"
#include "platform/window/window_model.h"

namespace platform::wm {

POINT ScreenOrigin(HWND hwnd) {
    POINT origin{0, 0};
    for (Window* w = Find(hwnd); w; w = Find(w->parent)) {
        origin.x += w->rect.left;
        origin.y += w->rect.top;
        if (IsTopLevel(*w)) {
            break;
        }
    }
    return origin;
}

RECT ScreenRect(HWND hwnd) {
    Window* w = Find(hwnd);
    if (!w) {
        return RECT{};
    }
    POINT o = ScreenOrigin(hwnd);
    return RECT{o.x, o.y, o.x + (w->rect.right - w->rect.left),
                o.y + (w->rect.bottom - w->rect.top)};
}

bool IsShownOnScreen(HWND hwnd) {
    for (Window* w = Find(hwnd); w; w = Find(w->parent)) {
        if (!(w->style & WS_VISIBLE)) {
            return false;
        }
        if (IsTopLevel(*w)) {
            if (w->minimised) {
                return false;
            }
            for (Window* o = Find(w->owner); o; o = Find(o->owner)) {
                if (o->minimised) {
                    return false;
                }
            }
            return true;
        }
    }
    return false;
}

MINMAXINFO TrackingSizes(HWND hwnd) {
    MINMAXINFO sizes{};
    sizes.ptMinTrackSize = POINT{1, 1};
    sizes.ptMaxTrackSize = POINT{100000, 100000};
    SendMessageW(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&sizes));
    return sizes;
}

namespace {

// A top-level window with a sizing border stays within its tracking sizes whoever sizes it,
// not only while it is dragged: the rectangle keeps its top-left corner.
RECT WithinTrackingSizes(HWND hwnd, RECT rect) {
    const Window* w = Find(hwnd);
    if (!w || !IsTopLevel(*w) || !(w->style & WS_THICKFRAME)) {
        return rect;
    }
    const MINMAXINFO sizes = TrackingSizes(hwnd);
    // The minimum wins over a maximum below it.
    const auto fit = [](LONG size, LONG least, LONG most) {
        return std::max(std::min(size, most), least);
    };
    rect.right =
        rect.left + fit(rect.right - rect.left, sizes.ptMinTrackSize.x, sizes.ptMaxTrackSize.x);
    rect.bottom =
        rect.top + fit(rect.bottom - rect.top, sizes.ptMinTrackSize.y, sizes.ptMaxTrackSize.y);
    return rect;
}

void NotifyMoveAndSize(HWND hwnd, bool moved, bool sized, UINT sizeType) {
    Window* w = Find(hwnd);
    if (!w) {
        return;
    }
    if (moved) {
        POINT origin = w->parent ? POINT{w->rect.left, w->rect.top} : ScreenOrigin(hwnd);
        SendMessageW(hwnd, WM_MOVE, 0, MAKELPARAM(origin.x, origin.y));
    }
    w = Find(hwnd);
    if (sized && w) {
        int cx = sizeType == SIZE_MINIMIZED ? 0 : w->rect.right - w->rect.left;
        int cy = sizeType == SIZE_MINIMIZED ? 0 : w->rect.bottom - w->rect.top;
        SendMessageW(hwnd, WM_SIZE, sizeType, MAKELPARAM(cx, cy));
    }
    if ((moved || sized) && Find(hwnd)) {
        NotifyWindowChange(hwnd, WindowChange::Geometry);
    }
}

void InvalidateParentArea(Window& w, const RECT& area) {
    if (w.parent) {
        InvalidateRect(w.parent, &area, TRUE);
    }
}

// Where a top-level window's new rectangle comes from: the program, which the screen then
// follows, or the screen itself, which is there already.
enum class RectSource { Program, Screen };

// Moves a window's rectangle, repainting what changes; returns what changed.
void ApplyRect(HWND hwnd, const RECT& rect, bool redraw, bool* moved, bool* sized,
               RectSource source = RectSource::Program) {
    Window* w = Find(hwnd);
    RECT old = w->rect;
    *moved = old.left != rect.left || old.top != rect.top;
    *sized = (old.right - old.left) != (rect.right - rect.left) ||
             (old.bottom - old.top) != (rect.bottom - rect.top);
    if (!*moved && !*sized) {
        return;
    }
    w->rect = rect;
    if (IsTopLevel(*w)) {
        if (*sized) {
            ForgetPicture(*w);
            InvalidateAll(hwnd, true);
        }
        if (w->shownOnScreen && source == RectSource::Program) {
            platform::TheBackend().MoveTopLevel(hwnd, ScreenRect(hwnd));
        }
        return;
    }
    if (w->style & WS_VISIBLE) {
        if (redraw) {
            InvalidateParentArea(*w, old);
        }
        InvalidateAll(hwnd, true);
    }
}

// The screen learns the state before the rectangle that goes with it: a window manager sizes a
// maximised window itself.
void SetMaximised(Window& w, bool maximised) {
    if (w.maximised == maximised) {
        return;
    }
    w.maximised = maximised;
    if (w.shownOnScreen) {
        platform::TheBackend().SetWindowState(
            w.handle, maximised ? platform::WindowState::Maximised : platform::WindowState::Normal);
    }
}

bool SameSize(const RECT& a, const RECT& b) {
    return a.right - a.left == b.right - b.left && a.bottom - a.top == b.bottom - b.top;
}

void ActivateNextAfter(HWND hwnd) {
    Model& m = TheModel();
    Window* w = Find(hwnd);
    HWND next = nullptr;
    if (w && w->owner && IsShownOnScreen(w->owner)) {
        next = w->owner;
    } else {
        for (auto it = m.topLevels.rbegin(); it != m.topLevels.rend(); ++it) {
            if (*it != hwnd && IsShownOnScreen(*it)) {
                next = *it;
                break;
            }
        }
    }
    if (next) {
        Activate(next, WA_ACTIVE);
    }
}

bool IsOwnedBy(const Window& w, HWND owner) {
    for (const Window* o = Find(w.owner); o; o = Find(o->owner)) {
        if (o->handle == owner) {
            return true;
        }
    }
    return false;
}

void ShowOnScreenChanged(HWND topLevel) {
    Model& m = TheModel();
    // Owned windows, and the windows they own, appear and disappear with their owner.
    for (HWND other : std::vector<HWND>(m.topLevels)) {
        Window* o = Find(other);
        if (o && (other == topLevel || IsOwnedBy(*o, topLevel))) {
            if (IsShownOnScreen(other)) {
                MarkPictureDirty(other);
                InvalidateAll(other, true);
            } else if (o->shownOnScreen && !(other == topLevel && o->minimised)) {
                // A minimised window stays on the screen as an icon; what it owns is hidden.
                o->shownOnScreen = false;
                platform::TheBackend().HideTopLevel(other);
            }
        }
    }
}

// The window is shown anew, which brings it back from its icon on the screen.
void ReturnFromIcon(HWND hwnd) {
    Find(hwnd)->shownOnScreen = false;
    ShowOnScreenChanged(hwnd);
}

}  // namespace

void TakePlaceFromScreen(HWND topLevel, const RECT& rect) {
    bool moved = false;
    bool sized = false;
    ApplyRect(topLevel, rect, true, &moved, &sized, RectSource::Screen);
    NotifyMoveAndSize(topLevel, moved, sized,
                      Find(topLevel)->maximised ? SIZE_MAXIMIZED : SIZE_RESTORED);
}

}  // namespace platform::wm

using namespace platform::wm;

BOOL GetWindowRect(HWND hwnd, RECT* rect) {
    if (!Find(hwnd) || !rect) {
        return FALSE;
    }
    *rect = ScreenRect(hwnd);
    return TRUE;
}

BOOL GetClientRect(HWND hwnd, RECT* rect) {
    Window* w = Find(hwnd);
    if (!w || !rect) {
        return FALSE;
    }
    *rect = RECT{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
    return TRUE;
}

BOOL ScreenToClient(HWND hwnd, POINT* point) {
    if (!Find(hwnd) || !point) {
        return FALSE;
    }
    POINT o = ScreenOrigin(hwnd);
    point->x -= o.x;
    point->y -= o.y;
    return TRUE;
}

BOOL ClientToScreen(HWND hwnd, POINT* point) {
    if (!Find(hwnd) || !point) {
        return FALSE;
    }
    POINT o = ScreenOrigin(hwnd);
    point->x += o.x;
    point->y += o.y;
    return TRUE;
}

int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count) {
    POINT a = from ? ScreenOrigin(from) : POINT{0, 0};
    POINT b = to ? ScreenOrigin(to) : POINT{0, 0};
    int dx = a.x - b.x;
    int dy = a.y - b.y;
    for (UINT i = 0; i < count; ++i) {
        points[i].x += dx;
        points[i].y += dy;
    }
    return MAKELPARAM(dx, dy);
}

BOOL SetWindowPos(HWND hwnd, HWND, int x, int y, int cx, int cy, UINT flags) {
    Window* w = Find(hwnd);
    if (!w) {
        return FALSE;
    }
    RECT rect = w->rect;
    if (!(flags & SWP_NOMOVE)) {
        rect = RECT{x, y, x + (rect.right - rect.left), y + (rect.bottom - rect.top)};
    }
    if (!(flags & SWP_NOSIZE)) {
        rect.right = rect.left + std::max(cx, 0);
        rect.bottom = rect.top + std::max(cy, 0);
        // A maximised window fills the work area, however small the screen.
        if (!w->maximised) {
            rect = WithinTrackingSizes(hwnd, rect);
            w = Find(hwnd);
            if (!w) {
                return FALSE;
            }
        }
    }
    // A maximised window given another size is no longer maximised.
    if (IsTopLevel(*w) && !SameSize(rect, w->rect)) {
        SetMaximised(*w, false);
    }
    bool moved = false;
    bool sized = false;
    ApplyRect(hwnd, rect, !(flags & SWP_NOREDRAW), &moved, &sized);
    if (flags & SWP_SHOWWINDOW) {
        ShowWindow(hwnd, (flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
    } else if (flags & SWP_HIDEWINDOW) {
        ShowWindow(hwnd, SW_HIDE);
    }
    if (!Find(hwnd)) {
        return TRUE;
    }
    if (IsTopLevel(*w)) {
        if (!(flags & SWP_NOZORDER)) {
            BringToTop(hwnd);
        }
        if (!(flags & SWP_NOACTIVATE) && IsShownOnScreen(hwnd)) {
            Activate(hwnd, WA_ACTIVE);
        }
    }
    NotifyMoveAndSize(hwnd, moved, sized, w->maximised ? SIZE_MAXIMIZED : SIZE_RESTORED);
    return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    return SetWindowPos(hwnd, nullptr, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

namespace {

BOOL ApplyShowCommand(HWND hwnd, int command) {
    Window* w = Find(hwnd);
    if (!w) {
        return FALSE;
    }
    Model& m = TheModel();
    BOOL wasVisible = (w->style & WS_VISIBLE) ? TRUE : FALSE;
    bool topLevel = IsTopLevel(*w);

    if (command == SW_HIDE) {
        if (!wasVisible) {
            return FALSE;
        }
        SendMessageW(hwnd, WM_SHOWWINDOW, FALSE, 0);
        w = Find(hwnd);
        if (!w) {
            return wasVisible;
        }
        w->style &= ~WS_VISIBLE;
        if (topLevel) {
            ShowOnScreenChanged(hwnd);
            if (m.active == hwnd) {
                DeactivateFor(hwnd, false);
                ActivateNextAfter(hwnd);
            }
        } else {
            InvalidateParentArea(*w, w->rect);
            if (m.focus == hwnd || IsChild(hwnd, m.focus)) {
                m.focus = nullptr;
            }
        }
        return wasVisible;
    }

    if (!wasVisible) {
        SendMessageW(hwnd, WM_SHOWWINDOW, TRUE, 0);
        w = Find(hwnd);
        if (!w) {
            return FALSE;
        }
        w->style |= WS_VISIBLE;
        if (!topLevel) {
            InvalidateAll(hwnd, true);
        }
    }
    if (!topLevel) {
        return wasVisible;
    }

    bool minimise = command == SW_MINIMIZE || command == SW_SHOWMINIMIZED;
    bool maximise = command == SW_SHOWMAXIMIZED;
    bool restore = command == SW_SHOWNORMAL || command == SW_RESTORE;
    bool activate = command == SW_SHOW || command == SW_SHOWNORMAL || command == SW_RESTORE ||
                    command == SW_SHOWMAXIMIZED || command == SW_SHOWMINIMIZED;

    if (minimise && !w->minimised) {
        if (m.active == hwnd) {
            DeactivateFor(hwnd, true);
        }
        w->minimised = true;
        ShowOnScreenChanged(hwnd);
        if (w->shownOnScreen) {
            platform::TheBackend().MinimiseTopLevel(hwnd);
        }
        NotifyMoveAndSize(hwnd, false, true, SIZE_MINIMIZED);
        if (m.active == nullptr || m.active == hwnd) {
            ActivateNextAfter(hwnd);
        }
        return wasVisible;
    }
    if (maximise) {
        if (!w->maximised) {
            w->normalRect = w->rect;
        }
        bool wasMinimised = w->minimised;
        w->minimised = false;
        SetMaximised(*w, true);
        RECT work = platform::TheBackend().WorkArea();
        bool moved = false;
        bool sized = false;
        ApplyRect(hwnd, work, true, &moved, &sized);
        if (wasMinimised) {
            ReturnFromIcon(hwnd);
        }
        BringToTop(hwnd);
        Activate(hwnd, WA_ACTIVE);
        NotifyMoveAndSize(hwnd, moved, sized || wasMinimised, SIZE_MAXIMIZED);
        return wasVisible;
    }
    if (restore && (w->minimised || w->maximised)) {
        bool wasMinimised = w->minimised;
        // SW_RESTORE brings a minimised window back to its previous state; SW_SHOWNORMAL and
        // the restore of a maximised window go back to the normal rectangle.
        bool toNormal = command == SW_SHOWNORMAL || !wasMinimised;
        RECT target = toNormal && w->maximised ? w->normalRect : w->rect;
        if (toNormal) {
            target = WithinTrackingSizes(hwnd, target);
            w = Find(hwnd);
            if (!w) {
                return wasVisible;
            }
        }
        w->minimised = false;
        if (toNormal) {
            SetMaximised(*w, false);
        }
        bool moved = false;
        bool sized = false;
        ApplyRect(hwnd, target, true, &moved, &sized);
        if (wasMinimised) {
            ReturnFromIcon(hwnd);
        }
        BringToTop(hwnd);
        Activate(hwnd, WA_ACTIVE);
        NotifyMoveAndSize(hwnd, moved, sized || wasMinimised,
                          w->maximised ? SIZE_MAXIMIZED : SIZE_RESTORED);
        return wasVisible;
    }
    if (!wasVisible) {
        ShowOnScreenChanged(hwnd);
        BringToTop(hwnd);
    }
    if (activate && IsShownOnScreen(hwnd)) {
        Activate(hwnd, WA_ACTIVE);
    }
    return wasVisible;
}

}  // namespace

BOOL ShowWindow(HWND hwnd, int command) {
    BOOL wasVisible = ApplyShowCommand(hwnd, command);
    if (Find(hwnd)) {
        NotifyWindowChange(hwnd, WindowChange::Visibility);
    }
    return wasVisible;
}

BOOL IsWindowVisible(HWND hwnd) {
    for (Window* w = Find(hwnd); w; w = Find(w->parent)) {
        if (!(w->style & WS_VISIBLE)) {
            return FALSE;
        }
    }
    return Find(hwnd) ? TRUE : FALSE;
}

BOOL IsIconic(HWND hwnd) {
    Window* w = Find(hwnd);
    return w && w->minimised;
}

BOOL IsZoomed(HWND hwnd) {
    Window* w = Find(hwnd);
    return w && w->maximised && !w->minimised;
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
    Window* w = Find(hwnd);
    if (!w) {
        return FALSE;
    }
    BOOL wasDisabled = (w->style & WS_DISABLED) ? TRUE : FALSE;
    if (enable && wasDisabled) {
        w->style &= ~WS_DISABLED;
        SendMessageW(hwnd, WM_ENABLE, TRUE, 0);
    } else if (!enable && !wasDisabled) {
        w->style |= WS_DISABLED;
        Model& m = TheModel();
        if (m.focus == hwnd) {
            m.focus = nullptr;
        }
        SendMessageW(hwnd, WM_ENABLE, FALSE, 0);
    }
    return wasDisabled;
}

BOOL IsWindowEnabled(HWND hwnd) {
    Window* w = Find(hwnd);
    return w && !(w->style & WS_DISABLED);
}

BOOL SystemParametersInfoW(UINT action, UINT, LPVOID value, UINT) {
    if (action != SPI_GETWORKAREA || !value) {
        return FALSE;
    }
    *static_cast<RECT*>(value) = platform::TheBackend().WorkArea();
    return TRUE;
}

int GetSystemMetrics(int index) {
    RECT screen = platform::TheBackend().ScreenRect();
    switch (index) {
        case SM_CXSCREEN:
            return screen.right - screen.left;
        case SM_CYSCREEN:
            return screen.bottom - screen.top;
        default:
            return 0;
    }
}
