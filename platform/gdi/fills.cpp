#include <array>

#include "platform/gdi/drawing_surface.h"

namespace platform::gdi {
namespace {

// The rectangles one pixel wide along the inside of a rectangle's edge.
std::array<RECT, 4> Edges(const RECT& r) {
    return {RECT{r.left, r.top, r.right, r.top + 1}, RECT{r.left, r.bottom - 1, r.right, r.bottom},
            RECT{r.left, r.top + 1, r.left + 1, r.bottom - 1},
            RECT{r.right - 1, r.top + 1, r.right, r.bottom - 1}};
}

bool IsEmpty(const RECT& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

}  // namespace
}  // namespace platform::gdi

using namespace platform::gdi;

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
    std::optional<COLORREF> colour;
    DrawingSurface surface(dc);
    if (!surface || rect == nullptr || !ResolveBrush(brush, &colour)) {
        return 0;
    }
    if (colour) {
        FillPixels(surface, *rect, OpaquePixel(*colour));
    }
    return 1;
}

int FrameRect(HDC dc, const RECT* rect, HBRUSH brush) {
    std::optional<COLORREF> colour;
    DrawingSurface surface(dc);
    if (!surface || rect == nullptr || !ResolveBrush(brush, &colour)) {
        return 0;
    }
    if (colour && !IsEmpty(*rect)) {
        for (const RECT& edge : Edges(*rect)) {
            FillPixels(surface, edge, OpaquePixel(*colour));
        }
    }
    return 1;
}

BOOL DrawFocusRect(HDC dc, const RECT* rect) {
    DrawingSurface surface(dc);
    if (!surface || rect == nullptr) {
        return FALSE;
    }
    if (IsEmpty(*rect)) {
        return TRUE;
    }
    // The union of the edges, so a pixel where edges meet is inverted once.
    RegionPtr edges(cairo_region_create());
    for (const RECT& edge : Edges(*rect)) {
        RegionPtr part = surface.Clip(edge);
        cairo_region_union(edges.get(), part.get());
    }
    const int left = rect->left + surface.shift().x;
    const int top = rect->top + surface.shift().y;
    ForEachSpan(surface, edges.get(), [left, top](std::uint32_t* row, int x0, int x1, int y) {
        for (int x = x0; x < x1; ++x) {
            if (((x - left) + (y - top)) % 2 == 0) {
                row[x] = (~row[x] & 0x00FFFFFFu) | 0xFF000000u;
            }
        }
    });
    return TRUE;
}
