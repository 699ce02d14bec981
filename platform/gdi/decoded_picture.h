// The pixels of a GDI+ image, premultiplied ARGB32.
#pragma once

#include "platform/gdi/cairo_ptr.h"
#include "platform/gdi/gdiplus.h"

namespace platform::gdi {

struct DecodedPicture {
    SurfacePtr surface;
};

}  // namespace platform::gdi
