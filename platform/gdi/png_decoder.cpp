#include <cstdint>
#include <cstring>

#include "platform/gdi/image_decoders.h"

namespace platform::gdi {
namespace {

constexpr unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// The signature, then the header chunk: length, type, width, height.
constexpr std::size_t kHeaderTypeOffset = 12;
constexpr std::size_t kWidthOffset = 16;
constexpr std::size_t kHeaderChunkEnd = 24;
constexpr std::uint32_t kHeaderLength = 13;
// The largest side a cairo image surface takes.
constexpr std::uint32_t kLargestSide = 32767;

std::uint32_t BigEndian(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           p[3];
}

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

bool PngSize(const unsigned char* data, std::size_t size, int& width, int& height) {
    if (data == nullptr || size < kHeaderChunkEnd ||
        std::memcmp(data, kSignature, sizeof kSignature) != 0 ||
        BigEndian(data + sizeof kSignature) != kHeaderLength ||
        std::memcmp(data + kHeaderTypeOffset, "IHDR", 4) != 0) {
        return false;
    }
    const std::uint32_t w = BigEndian(data + kWidthOffset);
    const std::uint32_t h = BigEndian(data + kWidthOffset + 4);
    if (w == 0 || h == 0 || w > kLargestSide || h > kLargestSide) {
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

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
