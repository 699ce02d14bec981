#include <cstring>

#include "platform/gdi/image_decoders.h"

namespace platform::gdi {
namespace {

struct Reader {
    const unsigned char* data;
    std::size_t left;
};

cairo_status_t ReadPng(void* closure, unsigned char* buffer, unsigned int length) {
    auto* reader = static_cast<Reader*>(closure);
    if (length > reader->left) {
        return CAIRO_STATUS_READ_ERROR;
    }
    std::memcpy(buffer, reader->data, length);
    reader->data += length;
    reader->left -= length;
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

SurfacePtr DecodePng(const unsigned char* data, std::size_t size) {
    if (data == nullptr) {
        return nullptr;
    }
    Reader reader{data, size};
    SurfacePtr decoded(cairo_image_surface_create_from_png_stream(ReadPng, &reader));
    if (cairo_surface_status(decoded.get()) != CAIRO_STATUS_SUCCESS) {
        return nullptr;
    }
    if (cairo_image_surface_get_format(decoded.get()) == CAIRO_FORMAT_ARGB32) {
        return decoded;
    }
    // Opaque and grey PNGs come in other formats; ours are all ARGB32.
    SurfacePtr picture = NewArgbSurface(cairo_image_surface_get_width(decoded.get()),
                                        cairo_image_surface_get_height(decoded.get()));
    if (!picture) {
        return nullptr;
    }
    CairoPtr cr(cairo_create(picture.get()));
    cairo_set_source_surface(cr.get(), decoded.get(), 0, 0);
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr.get());
    return picture;
}

}  // namespace platform::gdi
