/*
 * Encodes a cairo RGB24 or ARGB32 image surface as an uncompressed device-independent bitmap. It
 * writes the info header first. It then walks the surface rows from bottom to top, splits each
 * native 32-bit pixel into blue, green, red and, at 32-bit depth, alpha bytes, and zero-pads every
 * row to a 4-byte multiple.
 */
#include "res/generator/dib_writer.h"

#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace artwork {

namespace {

constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kUncompressed = 0;

std::uint32_t PaddedRowSize(int width, int bitsPerPixel) {
    // The bits are rounded up to whole 32-bit words. A width of 15 at 24 bits is 360 bits, which
    // rounds up to 12 words, or 48 bytes: 45 pixel bytes and 3 bytes of padding.
    return ((static_cast<std::uint32_t>(width) * bitsPerPixel + 31u) / 32u) * 4u;
}

void PutInfoHeader(Bytes& out, int width, int height, int bitsPerPixel, std::uint32_t imageSize) {
    PutDword(out, kInfoHeaderSize);
    PutDword(out, static_cast<std::uint32_t>(width));
    PutDword(out, static_cast<std::uint32_t>(height));  // positive: rows bottom-up
    PutWord(out, 1);                                    // planes
    PutWord(out, static_cast<std::uint16_t>(bitsPerPixel));
    PutDword(out, kUncompressed);
    PutDword(out, imageSize);
    PutDword(out, 0);  // horizontal resolution
    PutDword(out, 0);  // vertical resolution
    PutDword(out, 0);  // colours used
    PutDword(out, 0);  // important colours
}

}  // namespace

Bytes EncodeDib(cairo_surface_t* surface, DibDepth depth) {
    // Flushing makes sure pending drawing is in the image data before it is read directly.
    cairo_surface_flush(surface);
    const cairo_format_t format = cairo_image_surface_get_format(surface);
    if (format != CAIRO_FORMAT_RGB24 && format != CAIRO_FORMAT_ARGB32) {
        throw std::invalid_argument("bitmaps are drawn on RGB24 or ARGB32 surfaces");
    }
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* pixels = cairo_image_surface_get_data(surface);
    // RGB24 leaves the top byte of each pixel undefined; such a surface is opaque.
    const bool opaqueSource = format == CAIRO_FORMAT_RGB24;
    const int bitsPerPixel = static_cast<int>(depth);
    const std::uint32_t rowSize = PaddedRowSize(width, bitsPerPixel);
    const std::uint32_t imageSize = rowSize * static_cast<std::uint32_t>(height);

    Bytes out;
    out.reserve(kInfoHeaderSize + imageSize);
    PutInfoHeader(out, width, height, bitsPerPixel, imageSize);
    // The surface is walked from its last row up to row 0, because a positive height in the header
    // means the rows are stored bottom-up.
    for (int y = height - 1; y >= 0; --y) {
        const std::size_t rowStart = out.size();
        for (int x = 0; x < width; ++x) {
            std::uint32_t pixel;
            // Cairo stores each pixel as a native-endian 32-bit word with blue in the low byte.
            // Reading the whole word makes the shifts below independent of the machine's byte
            // order.
            std::memcpy(&pixel, pixels + static_cast<std::size_t>(y) * stride + x * 4u,
                        sizeof pixel);
            PutByte(out, pixel & 0xFFu);          // blue
            PutByte(out, (pixel >> 8) & 0xFFu);   // green
            PutByte(out, (pixel >> 16) & 0xFFu);  // red
            if (depth == DibDepth::kRgba32) {
                PutByte(out, opaqueSource ? 0xFFu : pixel >> 24);
            }
        }
        // This pads the row with zeros up to rowSize. At 32 bits the row is already that long, so
        // nothing is added.
        out.resize(rowStart + rowSize, 0);
    }
    return out;
}

}  // namespace artwork
