#include <algorithm>

#include "platform/gdi/drawing_surface.h"

namespace platform::gdi {
namespace {

RegionPtr RectRegion(int left, int top, int right, int bottom) {
    const cairo_rectangle_int_t r{std::min(left, right), std::min(top, bottom),
                                  std::abs(right - left), std::abs(bottom - top)};
    return RegionPtr(cairo_region_create_rectangle(&r));
}

int Complexity(const cairo_region_t* region) {
    const int count = cairo_region_num_rectangles(region);
    return count == 0 ? NULLREGION : count == 1 ? SIMPLEREGION : COMPLEXREGION;
}

}  // namespace

const cairo_region_t* RegionOf(HRGN handle) {
    const RegionObject* region = AsRegion(handle);
    return region != nullptr ? region->region.get() : nullptr;
}

}  // namespace platform::gdi

using namespace platform::gdi;

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
    return Register(new RegionObject(RectRegion(left, top, right, bottom)));
}

HRGN CreateRectRgnIndirect(const RECT* rect) {
    return rect != nullptr ? CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom)
                           : nullptr;
}

int CombineRgn(HRGN dst, HRGN src1, HRGN src2, int mode) {
    RegionObject* target = AsRegion(dst);
    const RegionObject* first = AsRegion(src1);
    const RegionObject* second = AsRegion(src2);
    if (target == nullptr || first == nullptr || (mode != RGN_COPY && second == nullptr)) {
        return ERROR;
    }
    // Computed apart, since the destination may also be a source.
    RegionPtr result(cairo_region_copy(first->region.get()));
    cairo_status_t status = CAIRO_STATUS_SUCCESS;
    switch (mode) {
        case RGN_AND:
            status = cairo_region_intersect(result.get(), second->region.get());
            break;
        case RGN_OR:
            status = cairo_region_union(result.get(), second->region.get());
            break;
        case RGN_XOR:
            status = cairo_region_xor(result.get(), second->region.get());
            break;
        case RGN_DIFF:
            status = cairo_region_subtract(result.get(), second->region.get());
            break;
        case RGN_COPY:
            break;
        default:
            return ERROR;
    }
    if (status != CAIRO_STATUS_SUCCESS) {
        return ERROR;
    }
    target->region = std::move(result);
    return Complexity(target->region.get());
}

BOOL SetRectRgn(HRGN handle, int left, int top, int right, int bottom) {
    RegionObject* region = AsRegion(handle);
    if (region == nullptr) {
        return FALSE;
    }
    region->region = RectRegion(left, top, right, bottom);
    return TRUE;
}

int OffsetRgn(HRGN handle, int dx, int dy) {
    RegionObject* region = AsRegion(handle);
    if (region == nullptr) {
        return ERROR;
    }
    cairo_region_translate(region->region.get(), dx, dy);
    return Complexity(region->region.get());
}

BOOL PtInRegion(HRGN handle, int x, int y) {
    const RegionObject* region = AsRegion(handle);
    return region != nullptr && cairo_region_contains_point(region->region.get(), x, y) ? TRUE
                                                                                        : FALSE;
}

int GetRgnBox(HRGN handle, LPRECT box) {
    const RegionObject* region = AsRegion(handle);
    if (region == nullptr || box == nullptr) {
        return ERROR;
    }
    cairo_rectangle_int_t extents;
    cairo_region_get_extents(region->region.get(), &extents);
    *box = RECT{extents.x, extents.y, extents.x + extents.width, extents.y + extents.height};
    return Complexity(region->region.get());
}

BOOL EqualRgn(HRGN a, HRGN b) {
    const RegionObject* first = AsRegion(a);
    const RegionObject* second = AsRegion(b);
    return first != nullptr && second != nullptr &&
                   cairo_region_equal(first->region.get(), second->region.get())
               ? TRUE
               : FALSE;
}

namespace {

// The clip of a DC in device coordinates, whole when it has none of its own.
int ClipComplexity(const DeviceContextObject& dc) {
    return dc.state.clip ? Complexity(dc.state.clip.get()) : SIMPLEREGION;
}

}  // namespace

int SelectClipRgn(HDC handle, HRGN regionHandle) {
    DeviceContextObject* dc = AsDc(handle);
    if (dc == nullptr) {
        return ERROR;
    }
    if (regionHandle == nullptr) {
        dc->state.clip.reset();
        return SIMPLEREGION;
    }
    const RegionObject* region = AsRegion(regionHandle);
    if (region == nullptr) {
        return ERROR;
    }
    dc->state.clip.reset(cairo_region_copy(region->region.get()));
    return ClipComplexity(*dc);
}

int IntersectClipRect(HDC handle, int left, int top, int right, int bottom) {
    DeviceContextObject* dc = AsDc(handle);
    if (dc == nullptr) {
        return ERROR;
    }
    const POINT origin = dc->state.viewportOrg;
    RegionPtr rect =
        RectRegion(left + origin.x, top + origin.y, right + origin.x, bottom + origin.y);
    if (dc->state.clip) {
        cairo_region_intersect(dc->state.clip.get(), rect.get());
    } else {
        dc->state.clip = std::move(rect);
    }
    return ClipComplexity(*dc);
}

int GetClipBox(HDC dc, LPRECT box) {
    DrawingSurface surface(dc);
    if (!surface || box == nullptr) {
        return ERROR;
    }
    const int complexity = Complexity(surface.clip());
    if (complexity == NULLREGION) {
        *box = RECT{0, 0, 0, 0};
        return complexity;
    }
    cairo_rectangle_int_t extents;
    cairo_region_get_extents(surface.clip(), &extents);
    const POINT shift = surface.shift();
    *box = RECT{extents.x - shift.x, extents.y - shift.y, extents.x + extents.width - shift.x,
                extents.y + extents.height - shift.y};
    return complexity;
}
