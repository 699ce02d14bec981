// Where a DC's drawing lands: the picture, the shift from logical coordinates to its pixels,
// and the pixels the DC may touch.
#pragma once

#include <cstdint>

#include "platform/gdi/gdi_objects.h"

namespace platform::gdi {

class DrawingSurface {
public:
    explicit DrawingSurface(HDC dc);
    ~DrawingSurface();
    DrawingSurface(const DrawingSurface&) = delete;
    DrawingSurface& operator=(const DrawingSurface&) = delete;

    explicit operator bool() const { return surface_ != nullptr; }
    DeviceContextObject& dc() const { return *dc_; }
    cairo_surface_t* surface() const { return surface_; }
    int width() const { return cairo_image_surface_get_width(surface_); }
    int height() const { return cairo_image_surface_get_height(surface_); }
    // Logical point + shift = pixel of the surface.
    POINT shift() const { return shift_; }
    // The pixels of a logical rectangle that may be drawn on.
    RegionPtr Clip(const RECT& logical) const;
    const cairo_region_t* clip() const { return clip_.get(); }
    std::uint32_t* Row(int y) const {
        return reinterpret_cast<std::uint32_t*>(data_ + static_cast<std::ptrdiff_t>(y) * stride_);
    }
    // A cairo context clipped like the DC, drawing in logical coordinates.
    CairoPtr Cairo() const;

private:
    DeviceContextObject* dc_ = nullptr;
    cairo_surface_t* surface_ = nullptr;
    unsigned char* data_ = nullptr;
    int stride_ = 0;
    POINT shift_{0, 0};
    RegionPtr clip_;
};

// Calls f(row, x0, x1, y) for each horizontal run of pixels of a region.
template <class F>
void ForEachSpan(const DrawingSurface& surface, const cairo_region_t* region, F f) {
    const int count = cairo_region_num_rectangles(region);
    for (int i = 0; i < count; ++i) {
        cairo_rectangle_int_t r;
        cairo_region_get_rectangle(region, i, &r);
        for (int y = r.y; y < r.y + r.height; ++y) {
            f(surface.Row(y), r.x, r.x + r.width, y);
        }
    }
}

// The opaque pixel of a colour.
constexpr std::uint32_t OpaquePixel(COLORREF colour) {
    return 0xFF000000u | (static_cast<std::uint32_t>(GetRValue(colour)) << 16) |
           (static_cast<std::uint32_t>(GetGValue(colour)) << 8) | GetBValue(colour);
}

// Sets every drawable pixel of a logical rectangle.
void FillPixels(const DrawingSurface& surface, const RECT& logical, std::uint32_t pixel);

}  // namespace platform::gdi
