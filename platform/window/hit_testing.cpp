// Which window is under a screen point: see-through pixels of layered windows, window
// regions, hidden and disabled windows and HTTRANSPARENT answers let the point fall through.
#include "platform/gdi/gdi.h"
#include "platform/window/window_model.h"

namespace platform::wm {

namespace {

bool Contains(const RECT& r, POINT p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

std::uint32_t PixelAt(cairo_surface_t* surface, int x, int y) {
    if (!surface || x < 0 || y < 0 || x >= cairo_image_surface_get_width(surface) ||
        y >= cairo_image_surface_get_height(surface)) {
        return 0;
    }
    cairo_surface_flush(surface);
    const unsigned char* row =
        cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
    return reinterpret_cast<const std::uint32_t*>(row)[x];
}

// Layered top-level windows take no input where they show nothing.
bool TopLevelTakesPoint(Window& w, POINT screen) {
    RECT r = ScreenRect(w.handle);
    if (!Contains(r, screen)) {
        return false;
    }
    int x = screen.x - r.left;
    int y = screen.y - r.top;
    if (IsFullyTransparent(w)) {
        return false;
    }
    if (w.layered == LayeredMode::PerPixelAlpha) {
        return (PixelAt(w.layeredPicture, x, y) >> 24) != 0;
    }
    if ((w.exStyle & WS_EX_LAYERED) && (w.layeredFlags & LWA_COLORKEY)) {
        std::vector<RECT> holes;
        HostedRects(w.handle, holes);
        for (const RECT& hole : holes) {
            if (Contains(hole, POINT{x, y})) {
                return true;
            }
        }
        if (!w.picture) {
            return false;
        }
        std::uint32_t pixel = PixelAt(w.picture, x, y);
        COLORREF key = w.colourKey;
        std::uint32_t keyPixel =
            0xFF000000u | (GetRValue(key) << 16) | (GetGValue(key) << 8) | GetBValue(key);
        return pixel != keyPixel && (pixel >> 24) != 0;
    }
    return true;
}

bool InsideRegion(const Window& w, POINT screen) {
    if (!w.region) {
        return true;
    }
    RECT r = ScreenRect(w.handle);
    return PtInRegion(w.region, screen.x - r.left, screen.y - r.top) != FALSE;
}

HWND Descend(HWND hwnd, POINT screen, LRESULT* hit) {
    Window* w = Find(hwnd);
    for (auto it = w->children.rbegin(); it != w->children.rend(); ++it) {
        Window* c = Find(*it);
        if (!c || !(c->style & WS_VISIBLE) || (c->style & WS_DISABLED) ||
            !Contains(ScreenRect(*it), screen) || !InsideRegion(*c, screen)) {
            continue;
        }
        if (HWND found = Descend(*it, screen, hit)) {
            return found;
        }
    }
    LRESULT code = HitTest(hwnd, screen);
    if (code == HTTRANSPARENT) {
        return nullptr;
    }
    *hit = code;
    return hwnd;
}

}  // namespace

LRESULT HitTest(HWND hwnd, POINT screen) {
    return SendMessageW(hwnd, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y));
}

HWND ChildAt(HWND, POINT screen, LRESULT* hit) {
    Model& m = TheModel();
    *hit = HTNOWHERE;
    for (auto it = m.topLevels.rbegin(); it != m.topLevels.rend(); ++it) {
        Window* w = Find(*it);
        if (!w || !IsShownOnScreen(*it) || !TopLevelTakesPoint(*w, screen) ||
            !InsideRegion(*w, screen)) {
            continue;
        }
        if ((w->style & WS_DISABLED)) {
            return nullptr;
        }
        if (HWND found = Descend(*it, screen, hit)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace platform::wm

using namespace platform::wm;

HWND WindowFromPoint(POINT screen) {
    LRESULT hit;
    return ChildAt(nullptr, screen, &hit);
}

BOOL GetCursorPos(POINT* point) {
    if (!point) {
        return FALSE;
    }
    *point = TheModel().cursor;
    return TRUE;
}
