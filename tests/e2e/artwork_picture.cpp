#include "tests/e2e/artwork_picture.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace e2e {

ArtworkPicture::ArtworkPicture(const std::string& path)
    : surface_(cairo_image_surface_create_from_png(path.c_str())) {
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface_);
        throw std::runtime_error("cannot read the artwork " + path);
    }
}

ArtworkPicture::~ArtworkPicture() {
    cairo_surface_destroy(surface_);
}

int ArtworkPicture::Width() const {
    return cairo_image_surface_get_width(surface_);
}

int ArtworkPicture::Height() const {
    return cairo_image_surface_get_height(surface_);
}

unsigned ArtworkPicture::Word(int x, int y) const {
    const unsigned char* row =
        cairo_image_surface_get_data(surface_) + y * cairo_image_surface_get_stride(surface_);
    return reinterpret_cast<const std::uint32_t*>(row)[x];
}

unsigned ArtworkPicture::Alpha(int x, int y) const {
    return Word(x, y) >> 24;
}

unsigned ArtworkPicture::PremultipliedRgb(int x, int y) const {
    return Word(x, y) & 0xFFFFFF;
}

Box ArtworkPicture::VisibleBounds() const {
    Box bounds{Width(), Height(), 0, 0};
    for (int y = 0; y < Height(); ++y) {
        for (int x = 0; x < Width(); ++x) {
            if (Alpha(x, y) != 0) {
                bounds.left = std::min(bounds.left, x);
                bounds.top = std::min(bounds.top, y);
                bounds.right = std::max(bounds.right, x + 1);
                bounds.bottom = std::max(bounds.bottom, y + 1);
            }
        }
    }
    return bounds;
}

}  // namespace e2e
