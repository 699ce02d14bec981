#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "platform/gdi/gdi_objects.h"

namespace platform::gdi {
namespace {

// cairo's image surfaces are limited to this many pixels on a side.
constexpr int kMaxSide = 32767;

void FillSurface(cairo_surface_t* surface, std::uint32_t pixel) {
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const int width = cairo_image_surface_get_width(surface);
    for (int y = 0; y < cairo_image_surface_get_height(surface); ++y) {
        auto* row =
            reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        std::fill(row, row + width, pixel);
    }
    cairo_surface_mark_dirty(surface);
}

}  // namespace

SurfacePtr NewArgbSurface(int width, int height) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        return nullptr;
    }
    SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        return nullptr;
    }
    return surface;
}

BitmapObject* DefaultBitmap() {
    static BitmapObject* bitmap = [] {
        auto* created = new BitmapObject(NewArgbSurface(1, 1), false, true);
        FillSurface(created->surface.get(), 0xFF000000u);
        Register(created);
        return created;
    }();
    return bitmap;
}

cairo_surface_t* BitmapSurface(HBITMAP handle) {
    const BitmapObject* bitmap = AsBitmap(handle);
    return bitmap != nullptr ? CurrentPixels(bitmap->surface.get()) : nullptr;
}

cairo_surface_t* CurrentPixels(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    cairo_surface_mark_dirty(surface);
    return surface;
}

}  // namespace platform::gdi

using namespace platform::gdi;

HBITMAP CreateCompatibleBitmap(HDC, int width, int height) {
    if (width < 0 || height < 0) {
        return nullptr;
    }
    // An empty size gives a 1x1 bitmap, as it always has.
    SurfacePtr surface = NewArgbSurface(width == 0 || height == 0 ? 1 : width,
                                        width == 0 || height == 0 ? 1 : height);
    if (!surface) {
        return nullptr;
    }
    FillSurface(surface.get(), 0xFF000000u);
    return Register(new BitmapObject(std::move(surface), false));
}

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT, void** bits, HANDLE section, DWORD) {
    if (bits != nullptr) {
        *bits = nullptr;
    }
    if (info == nullptr || section != nullptr) {
        return nullptr;
    }
    const BITMAPINFOHEADER& header = info->bmiHeader;
    if (header.biSize < sizeof(BITMAPINFOHEADER) || header.biBitCount != 32 ||
        header.biCompression != BI_RGB || header.biHeight == INT32_MIN) {
        return nullptr;
    }
    SurfacePtr surface = NewArgbSurface(header.biWidth, std::abs(header.biHeight));
    if (!surface) {
        return nullptr;
    }
    if (bits != nullptr) {
        *bits = cairo_image_surface_get_data(surface.get());
    }
    return Register(new BitmapObject(std::move(surface), true));
}
