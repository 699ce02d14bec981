/*
 * Converts the model's pictures, four bytes per pixel with alpha in the top byte, into a cairo
 * ARGB32 surface for presenting and a straight-alpha pixbuf for window icons. Both return null for
 * an unusable picture and copy pixel by pixel, following the source stride.
 */
#include "platform/backend/gtk/picture_conversion.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/backend/gtk/shape.h"

namespace platform::gtk {

namespace {

// A row must hold width times four bytes; a null buffer, or a zero or negative size, is unusable.
bool IsUsable(const PictureView& picture) {
    return picture.pixels != nullptr && picture.width > 0 && picture.height > 0 &&
           picture.stride >= picture.width * 4;
}

std::uint32_t PixelAt(const PictureView& picture, int x, int y) {
    std::uint32_t pixel;
    // memcpy reads the pixel without relying on the row being aligned to four bytes.
    std::memcpy(&pixel, picture.pixels + static_cast<std::size_t>(y) * picture.stride + x * 4,
                sizeof pixel);
    return pixel;
}

// Undoes premultiplication with rounding and clamps at 255: premultiplied 64 at alpha 128 gives
// (16320 + 64) / 128 = 128. The caller must not pass zero alpha.
std::uint8_t Straight(std::uint32_t premultiplied, std::uint32_t alpha) {
    return static_cast<std::uint8_t>(
        std::min<std::uint32_t>(255, (premultiplied * 255 + alpha / 2) / alpha));
}

}  // namespace

cairo_surface_t* PresentationSurface(const PictureView& picture, Transparency transparency,
                                     COLORREF key) {
    if (!IsUsable(picture)) {
        return nullptr;
    }
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.width, picture.height);
    // On failure the error surface is released and null returned.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    // Flushed before writing into the buffer directly and marked dirty afterwards, as cairo
    // requires for image data changed outside its drawing calls.
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const ShownPixel shown(transparency, key);
    for (int y = 0; y < picture.height; ++y) {
        auto* target =
            reinterpret_cast<std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
        for (int x = 0; x < picture.width; ++x) {
            const std::uint32_t pixel = PixelAt(picture, x, y);
            switch (transparency) {
                case Transparency::PerPixelAlpha:
                    target[x] = pixel;
                    break;
                case Transparency::Opaque:
                    // Setting the top byte overrides whatever alpha the source held, making the
                    // pixel opaque.
                    target[x] = pixel | 0xFF000000u;
                    break;
                case Transparency::ColourKey:
                    // Pixels that ShownPixel rejects become all-zero, which is transparent in
                    // premultiplied data.
                    target[x] = shown(pixel) ? (pixel | 0xFF000000u) : 0;
                    break;
            }
        }
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

GdkPixbuf* IconPixbuf(const PictureView& picture) {
    if (!IsUsable(picture)) {
        return nullptr;
    }
    // With alpha and 8 bits per channel, each pixbuf pixel is four bytes: R, G, B, then A.
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, picture.width, picture.height);
    if (pixbuf == nullptr) {
        return nullptr;
    }
    guchar* data = gdk_pixbuf_get_pixels(pixbuf);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    for (int y = 0; y < picture.height; ++y) {
        guchar* target = data + static_cast<std::size_t>(y) * stride;
        for (int x = 0; x < picture.width; ++x, target += 4) {
            const std::uint32_t pixel = PixelAt(picture, x, y);
            const std::uint32_t alpha = pixel >> 24;
            target[3] = static_cast<guchar>(alpha);
            // Zero alpha skips Straight, which would divide by it; the colour is set to black.
            if (alpha == 0) {
                target[0] = target[1] = target[2] = 0;
                continue;
            }
            target[0] = Straight((pixel >> 16) & 0xFF, alpha);
            target[1] = Straight((pixel >> 8) & 0xFF, alpha);
            target[2] = Straight(pixel & 0xFF, alpha);
        }
    }
    return pixbuf;
}

}  // namespace platform::gtk
