// Decoding of stored pictures into ARGB32 surfaces.
#pragma once

#include <cstddef>

#include "platform/gdi/cairo_ptr.h"

namespace platform::gdi {

// A device-independent bitmap without its file header: BITMAPINFOHEADER (or a longer header),
// an optional colour table, then rows bottom-up (top-down for a negative height), each padded
// to 4 bytes. Uncompressed 16-bit (5-5-5), 24-bit and 32-bit pictures are read; 16 and 24 bits
// are opaque. 32-bit pixels keep their alpha as premultiplied values (colour never above alpha),
// except that an alpha channel of zeros throughout means an opaque picture. Null when the data
// is anything else or too short.
SurfacePtr DecodeDib(const unsigned char* data, std::size_t size);

// A PNG file; null when it is not one. Opaque PNGs come out with alpha 255.
SurfacePtr DecodePng(const unsigned char* data, std::size_t size);

// The width and height a PNG file's header gives, without decoding it; false when the data
// does not start as a PNG of a size a picture can have.
bool PngSize(const unsigned char* data, std::size_t size, int& width, int& height);

}  // namespace platform::gdi
