#include "platform/gdi/decoded_picture.h"

#include <utility>

namespace platform::gdi {

DecodedPicture::DecodedPicture(SurfacePtr surface)
    : width_(cairo_image_surface_get_width(surface.get())),
      height_(cairo_image_surface_get_height(surface.get())),
      surface_(std::move(surface)) {}

DecodedPicture::DecodedPicture(int width, int height, std::future<SurfacePtr> decoding)
    : width_(width), height_(height), decoding_(std::move(decoding)) {}

cairo_surface_t* DecodedPicture::Surface() {
    if (decoding_.valid()) {
        surface_ = decoding_.get();
        if (surface_ && (cairo_image_surface_get_width(surface_.get()) != width_ ||
                         cairo_image_surface_get_height(surface_.get()) != height_)) {
            surface_.reset();
        }
    }
    return surface_.get();
}

}  // namespace platform::gdi
