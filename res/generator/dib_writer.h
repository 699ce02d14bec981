// Device-independent bitmaps as bitmap resources hold them: a 40-byte BITMAPINFOHEADER,
// then uncompressed rows bottom-up, each padded to a multiple of 4 bytes.
#pragma once

#include <cairo.h>

#include "res/generator/byte_writer.h"

namespace artwork {

enum class DibDepth { kRgb24 = 24, kRgba32 = 32 };

// Encodes an RGB24 or ARGB32 image surface. 24-bit drops alpha. 32-bit writes 255 for an
// RGB24 surface and the stored byte for an ARGB32 one (colours are premultiplied there, so
// callers hand it opaque pictures).
Bytes EncodeDib(cairo_surface_t* surface, DibDepth depth);

}  // namespace artwork
