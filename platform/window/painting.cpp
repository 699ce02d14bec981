// Invalidation, painting into the pictures of top-level windows, and presenting them.
#include <algorithm>
#include <map>

#include "platform/backend/backend.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_internal.h"
#include "platform/window/window_change.h"
#include "platform/window/window_model.h"

namespace platform::wm {

namespace {

// Device contexts handed out by BeginPaint and GetDC, with the top-level whose picture they
// draw on.
std::map<HDC, HWND>& OpenDCs() {
    static std::map<HDC, HWND> dcs;
    return dcs;
}

cairo_region_t* RectRegion(const RECT& r) {
    cairo_rectangle_int_t c{r.left, r.top, std::max<int>(r.right - r.left, 0),
                            std::max<int>(r.bottom - r.top, 0)};
    return cairo_region_create_rectangle(&c);
}

bool IsUlwLayered(const Window& w) {
    return w.layered == LayeredMode::PerPixelAlpha;
}

cairo_surface_t* EnsurePicture(Window& top) {
    int width = top.rect.right - top.rect.left;
    int height = top.rect.bottom - top.rect.top;
    if (top.picture && cairo_image_surface_get_width(top.picture) == width &&
        cairo_image_surface_get_height(top.picture) == height) {
        return top.picture;
    }
    ForgetPicture(top);
    top.picture =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(width, 0), std::max(height, 0));
    return top.picture;
}

// The part of a window's client area that is not cut away by its ancestors or its window
// region, in the coordinates of its top-level window.
cairo_region_t* VisibleArea(HWND hwnd) {
    HWND top = TopLevelOf(hwnd);
    POINT topOrigin = ScreenOrigin(top);
    RECT own = ScreenRect(hwnd);
    cairo_region_t* area = RectRegion(RECT{own.left - topOrigin.x, own.top - topOrigin.y,
                                           own.right - topOrigin.x, own.bottom - topOrigin.y});
    Window* w = Find(hwnd);
    if (w->region) {
        if (const cairo_region_t* shape = platform::gdi::RegionOf(w->region)) {
            cairo_region_t* moved = cairo_region_copy(shape);
            cairo_region_translate(moved, own.left - topOrigin.x, own.top - topOrigin.y);
            cairo_region_intersect(area, moved);
            cairo_region_destroy(moved);
        }
    }
    for (Window* a = Find(w->parent); a; a = Find(a->parent)) {
        RECT r = ScreenRect(a->handle);
        cairo_region_t* clip = RectRegion(RECT{r.left - topOrigin.x, r.top - topOrigin.y,
                                               r.right - topOrigin.x, r.bottom - topOrigin.y});
        cairo_region_intersect(area, clip);
        cairo_region_destroy(clip);
    }
    return area;
}

HDC OpenDC(HWND hwnd, const cairo_region_t* clientClip) {
    HWND top = TopLevelOf(hwnd);
    Window* t = Find(top);
    cairo_surface_t* target = EnsurePicture(*t);
    POINT topOrigin = ScreenOrigin(top);
    POINT own = ScreenOrigin(hwnd);
    POINT origin{own.x - topOrigin.x, own.y - topOrigin.y};
    cairo_region_t* clip = VisibleArea(hwnd);
    if (clientClip) {
        cairo_region_t* moved = cairo_region_copy(clientClip);
        cairo_region_translate(moved, origin.x, origin.y);
        cairo_region_intersect(clip, moved);
        cairo_region_destroy(moved);
    }
    HDC dc = platform::gdi::CreateSurfaceDC(target, origin, clip);
    cairo_region_destroy(clip);
    OpenDCs()[dc] = top;
    return dc;
}

// A parent painting over its children makes them paint again on top.
void InvalidateChildrenUnder(Window& w, const cairo_region_t* region) {
    for (HWND child : w.children) {
        Window* c = Find(child);
        if (!c || !(c->style & WS_VISIBLE)) {
            continue;
        }
        cairo_region_t* overlap = cairo_region_copy(region);
        cairo_region_t* childRect = RectRegion(c->rect);
        cairo_region_intersect(overlap, childRect);
        cairo_region_destroy(childRect);
        if (!cairo_region_is_empty(overlap)) {
            cairo_region_translate(overlap, -c->rect.left, -c->rect.top);
            if (!c->update) {
                c->update = cairo_region_create();
            }
            cairo_region_union(c->update, overlap);
            c->eraseNeeded = true;
        }
        cairo_region_destroy(overlap);
    }
}

void PaintTree(HWND hwnd) {
    Window* w = Find(hwnd);
    if (!w || !(w->style & WS_VISIBLE)) {
        return;
    }
    if (w->update) {
        cairo_region_t* before = w->update;
        SendMessageW(hwnd, WM_PAINT, 0, 0);
        w = Find(hwnd);
        if (!w) {
            return;
        }
        if (w->update == before) {
            // The window did not take its update region: it counts as painted.
            cairo_region_destroy(w->update);
            w->update = nullptr;
            w->eraseNeeded = false;
        }
    }
    // Pictures are backdrops: a label lying over one, with no background of its own, must not
    // vanish under it when both repaint.
    std::vector<HWND> children = w->children;
    std::stable_partition(children.begin(), children.end(), [](HWND child) {
        const Window* c = Find(child);
        return c && c->image && c->windowClass && c->windowClass->name == kStaticClass;
    });
    for (HWND child : children) {
        PaintTree(child);
    }
}

bool TreeNeedsPaint(const Window& w) {
    if (!(w.style & WS_VISIBLE)) {
        return false;
    }
    if (w.update) {
        return true;
    }
    for (HWND child : w.children) {
        if (Window* c = Find(child); c && TreeNeedsPaint(*c)) {
            return true;
        }
    }
    return false;
}

PictureView ViewOf(cairo_surface_t* surface) {
    if (!surface) {
        return PictureView{};
    }
    cairo_surface_flush(surface);
    return PictureView{
        cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface),
        cairo_image_surface_get_stride(surface), cairo_image_surface_get_data(surface)};
}

}  // namespace

void InvalidateAll(HWND hwnd, bool erase) {
    InvalidateRect(hwnd, nullptr, erase ? TRUE : FALSE);
}

void MarkPictureDirty(HWND hwnd) {
    if (Window* top = Find(TopLevelOf(hwnd))) {
        top->pictureDirty = true;
    }
}

void ForgetPicture(Window& w) {
    if (w.picture) {
        cairo_surface_destroy(w.picture);
        w.picture = nullptr;
    }
}

void ReleasePaintState(Window& w) {
    if (w.update) {
        cairo_region_destroy(w.update);
        w.update = nullptr;
    }
    if (w.layeredPicture) {
        cairo_surface_destroy(w.layeredPicture);
        w.layeredPicture = nullptr;
    }
    if (w.region) {
        DeleteObject(w.region);
        w.region = nullptr;
    }
}

bool HasPendingPaint() {
    for (HWND top : TheModel().topLevels) {
        Window* t = Find(top);
        if (t && !IsUlwLayered(*t) && IsShownOnScreen(top) && TreeNeedsPaint(*t)) {
            return true;
        }
    }
    return false;
}

void PaintPending() {
    for (HWND top : std::vector<HWND>(TheModel().topLevels)) {
        Window* t = Find(top);
        if (t && !IsUlwLayered(*t) && IsShownOnScreen(top)) {
            PaintTree(top);
        }
    }
}

bool HasTaskbarEntry(const Window& w) {
    return (w.exStyle & WS_EX_APPWINDOW) || (!w.owner && !(w.exStyle & WS_EX_TOOLWINDOW));
}

void PresentTopLevel(Window& w) {
    platform::Backend& backend = platform::TheBackend();
    cairo_surface_t* picture = IsUlwLayered(w) ? w.layeredPicture : w.picture;
    // A layered window shows nothing until it is given a picture or its attributes.
    bool layeredWithoutContent = (w.exStyle & WS_EX_LAYERED) && w.layered == LayeredMode::None;
    if (layeredWithoutContent || IsFullyTransparent(w) || !picture) {
        if (w.shownOnScreen) {
            w.shownOnScreen = false;
            backend.HideTopLevel(w.handle);
        }
        return;
    }
    if (!w.shownOnScreen) {
        TopLevelDescription d;
        d.hwnd = w.handle;
        d.owner = w.owner;
        d.rect = ScreenRect(w.handle);
        d.taskbarEntry = HasTaskbarEntry(w);
        d.takesFocus = w.windowClass->name != kTooltipClass;
        d.state = w.maximised ? WindowState::Maximised : WindowState::Normal;
        d.title = w.text;
        backend.ShowTopLevel(d);
        if (w.bigIcon || w.smallIcon) {
            cairo_surface_t* icon =
                platform::gdi::IconSurface(w.bigIcon ? w.bigIcon : w.smallIcon, 48);
            backend.SetIcon(w.handle, ViewOf(icon));
        }
        w.shownOnScreen = true;
        GiveKeyboard(w.handle);
    }
    Transparency mode = Transparency::Opaque;
    if (IsUlwLayered(w)) {
        mode = Transparency::PerPixelAlpha;
    } else if ((w.exStyle & WS_EX_LAYERED) && (w.layeredFlags & LWA_COLORKEY)) {
        mode = Transparency::ColourKey;
    }
    std::vector<RECT> holes;
    HostedRects(w.handle, holes);
    backend.Present(w.handle, ViewOf(picture), mode, w.colourKey, holes);
    w.pictureDirty = false;
    NotifyWindowChange(w.handle, WindowChange::Presented);
}

void PresentDirty() {
    for (HWND top : std::vector<HWND>(TheModel().topLevels)) {
        Window* t = Find(top);
        if (!t || !IsShownOnScreen(top)) {
            continue;
        }
        if (!t->shownOnScreen || t->pictureDirty) {
            if (!IsUlwLayered(*t)) {
                EnsurePicture(*t);
            }
            PresentTopLevel(*t);
        }
    }
}

}  // namespace platform::wm

using namespace platform::wm;

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
    Window* w = Find(hwnd);
    if (!w) {
        return FALSE;
    }
    RECT client;
    GetClientRect(hwnd, &client);
    RECT area = rect ? *rect : client;
    area.left = std::max(area.left, client.left);
    area.top = std::max(area.top, client.top);
    area.right = std::min(area.right, client.right);
    area.bottom = std::min(area.bottom, client.bottom);
    if (area.right <= area.left || area.bottom <= area.top) {
        return TRUE;
    }
    if (!w->update) {
        w->update = cairo_region_create();
    }
    cairo_rectangle_int_t r{area.left, area.top, area.right - area.left, area.bottom - area.top};
    cairo_region_union_rectangle(w->update, &r);
    if (erase) {
        w->eraseNeeded = true;
    }
    return TRUE;
}

BOOL UpdateWindow(HWND hwnd) {
    Window* w = Find(hwnd);
    if (!w) {
        return FALSE;
    }
    if (IsShownOnScreen(hwnd) && !IsUlwLayered(*Find(TopLevelOf(hwnd)))) {
        PaintTree(hwnd);
    }
    return TRUE;
}

BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags) {
    if (!Find(hwnd)) {
        return FALSE;
    }
    if (flags & RDW_INVALIDATE) {
        if (region) {
            RECT box;
            GetRgnBox(region, &box);
            InvalidateRect(hwnd, &box, (flags & RDW_ERASE) ? TRUE : FALSE);
        } else {
            InvalidateRect(hwnd, rect, (flags & RDW_ERASE) ? TRUE : FALSE);
        }
    }
    if (flags & RDW_UPDATENOW) {
        UpdateWindow(hwnd);
    }
    return TRUE;
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint) {
    Window* w = Find(hwnd);
    if (!w || !paint) {
        return nullptr;
    }
    cairo_region_t* region = w->update ? w->update : cairo_region_create();
    w->update = nullptr;
    bool erase = w->eraseNeeded;
    w->eraseNeeded = false;
    InvalidateChildrenUnder(*w, region);
    cairo_rectangle_int_t box;
    cairo_region_get_extents(region, &box);
    HDC dc = OpenDC(hwnd, region);
    cairo_region_destroy(region);
    paint->hdc = dc;
    paint->rcPaint = RECT{box.x, box.y, box.x + box.width, box.y + box.height};
    paint->fErase = TRUE;
    if (erase) {
        paint->fErase =
            SendMessageW(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) ? FALSE : TRUE;
    }
    MarkPictureDirty(hwnd);
    return dc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint) {
    if (!paint) {
        return FALSE;
    }
    return ReleaseDC(hwnd, paint->hdc) ? TRUE : FALSE;
}

HDC GetDC(HWND hwnd) {
    if (!Find(hwnd)) {
        return nullptr;
    }
    MarkPictureDirty(hwnd);
    return OpenDC(hwnd, nullptr);
}

int ReleaseDC(HWND, HDC dc) {
    auto& dcs = OpenDCs();
    auto it = dcs.find(dc);
    if (it == dcs.end()) {
        return 0;
    }
    MarkPictureDirty(it->second);
    dcs.erase(it);
    platform::gdi::ReleaseSurfaceDC(dc);
    return 1;
}

int SetWindowRgn(HWND hwnd, HRGN region, BOOL redraw) {
    Window* w = Find(hwnd);
    if (!w) {
        return 0;
    }
    if (w->region) {
        DeleteObject(w->region);
    }
    w->region = region;
    if (w->parent) {
        InvalidateRect(w->parent, &w->rect, TRUE);
    }
    if (redraw) {
        InvalidateAll(hwnd, true);
    }
    MarkPictureDirty(hwnd);
    return 1;
}

BOOL UpdateLayeredWindow(HWND hwnd, HDC, POINT* dstPoint, SIZE* size, HDC src, POINT* srcPoint,
                         COLORREF, BLENDFUNCTION*, DWORD flags) {
    Window* w = Find(hwnd);
    if (!w || !(w->exStyle & WS_EX_LAYERED) || !(flags & ULW_ALPHA)) {
        return FALSE;
    }
    cairo_surface_t* source = src ? platform::gdi::SelectedBitmapSurface(src) : nullptr;
    if (!source || !size || size->cx <= 0 || size->cy <= 0) {
        return FALSE;
    }
    POINT from = srcPoint ? *srcPoint : POINT{0, 0};
    cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size->cx, size->cy);
    cairo_t* cr = cairo_create(copy);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, source, -from.x, -from.y);
    cairo_paint(cr);
    cairo_destroy(cr);
    if (w->layeredPicture) {
        cairo_surface_destroy(w->layeredPicture);
    }
    w->layeredPicture = copy;
    w->layered = LayeredMode::PerPixelAlpha;
    w->pictureDirty = true;
    RECT r = ScreenRect(hwnd);
    POINT at = dstPoint ? *dstPoint : POINT{r.left, r.top};
    bool resized = (r.right - r.left) != size->cx || (r.bottom - r.top) != size->cy;
    bool moved = r.left != at.x || r.top != at.y;
    SetWindowPos(hwnd, nullptr, at.x, at.y, size->cx, size->cy, SWP_NOZORDER | SWP_NOACTIVATE);
    // Placing a picture of another size at a destination counts as a move, so windows that
    // follow this one take its new rectangle at once.
    if (dstPoint && resized && !moved && Find(hwnd)) {
        SendMessageW(hwnd, WM_MOVE, 0, MAKELPARAM(at.x, at.y));
    }
    if ((w = Find(hwnd))) {
        w->pictureDirty = true;
    }
    return TRUE;
}

BOOL SetLayeredWindowAttributes(HWND hwnd, COLORREF key, BYTE alpha, DWORD flags) {
    Window* w = Find(hwnd);
    if (!w || !(w->exStyle & WS_EX_LAYERED)) {
        return FALSE;
    }
    if (w->layered != LayeredMode::PerPixelAlpha) {
        w->layered = LayeredMode::Attributes;
    }
    w->colourKey = key & 0x00FFFFFF;
    w->constantAlpha = alpha;
    w->layeredFlags = flags;
    w->pictureDirty = true;
    return TRUE;
}
