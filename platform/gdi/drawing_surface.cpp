#include "platform/gdi/drawing_surface.h"

#include <algorithm>

namespace platform::gdi {
namespace {

cairo_surface_t* SurfaceOf(const DeviceContextObject& dc) {
    if (dc.kind == DeviceContextObject::Kind::Surface) {
        return dc.target.get();
    }
    const auto* bitmap = static_cast<const BitmapObject*>(dc.state.bitmap.get());
    return bitmap != nullptr ? bitmap->surface.get() : nullptr;
}

}  // namespace

DrawingSurface::DrawingSurface(HDC handle) : dc_(AsDc(handle)) {
    if (dc_ == nullptr) {
        return;
    }
    surface_ = SurfaceOf(*dc_);
    if (surface_ == nullptr) {
        return;
    }
    // Callers may have written a DIB section's bits directly: cairo must not trust what it
    // last knew of them (a fresh surface counts as clear and would be read as nothing).
    CurrentPixels(surface_);
    data_ = cairo_image_surface_get_data(surface_);
    stride_ = cairo_image_surface_get_stride(surface_);
    shift_ = {dc_->origin.x + dc_->state.viewportOrg.x, dc_->origin.y + dc_->state.viewportOrg.y};

    const cairo_rectangle_int_t whole{0, 0, width(), height()};
    clip_.reset(cairo_region_create_rectangle(&whole));
    if (dc_->targetClip) {
        cairo_region_intersect(clip_.get(), dc_->targetClip.get());
    }
    if (dc_->state.clip) {
        RegionPtr own(cairo_region_copy(dc_->state.clip.get()));
        cairo_region_translate(own.get(), dc_->origin.x, dc_->origin.y);
        cairo_region_intersect(clip_.get(), own.get());
    }
}

DrawingSurface::~DrawingSurface() {
    if (surface_ != nullptr) {
        cairo_surface_mark_dirty(surface_);
    }
}

RegionPtr DrawingSurface::Clip(const RECT& logical) const {
    const int left = std::max<long>(logical.left, -0x3FFFFFFF) + shift_.x;
    const int top = std::max<long>(logical.top, -0x3FFFFFFF) + shift_.y;
    const int right = std::min<long>(logical.right, 0x3FFFFFFF) + shift_.x;
    const int bottom = std::min<long>(logical.bottom, 0x3FFFFFFF) + shift_.y;
    const cairo_rectangle_int_t pixels{left, top, std::max(0, right - left),
                                       std::max(0, bottom - top)};
    RegionPtr region(cairo_region_create_rectangle(&pixels));
    cairo_region_intersect(region.get(), clip_.get());
    return region;
}

CairoPtr DrawingSurface::Cairo() const {
    cairo_surface_mark_dirty(surface_);
    CairoPtr cr(cairo_create(surface_));
    const int count = cairo_region_num_rectangles(clip_.get());
    for (int i = 0; i < count; ++i) {
        cairo_rectangle_int_t r;
        cairo_region_get_rectangle(clip_.get(), i, &r);
        cairo_rectangle(cr.get(), r.x, r.y, r.width, r.height);
    }
    cairo_clip(cr.get());
    cairo_translate(cr.get(), shift_.x, shift_.y);
    return cr;
}

void FillPixels(const DrawingSurface& surface, const RECT& logical, std::uint32_t pixel) {
    RegionPtr region = surface.Clip(logical);
    ForEachSpan(surface, region.get(), [pixel](std::uint32_t* row, int x0, int x1, int) {
        std::fill(row + x0, row + x1, pixel);
    });
}

}  // namespace platform::gdi
