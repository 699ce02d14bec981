// The pixels of a GDI+ image, premultiplied ARGB32. A PNG is decoded on a worker thread from
// the moment the image is made, so the program goes on while it inflates; its size comes from
// its header at once, and whatever needs its pixels waits for them.
#pragma once

#include <future>

#include "platform/gdi/cairo_ptr.h"
#include "platform/gdi/gdiplus.h"

namespace platform::gdi {

class DecodedPicture {
public:
    explicit DecodedPicture(SurfacePtr surface);
    DecodedPicture(int width, int height, std::future<SurfacePtr> decoding);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Null when the data turned out to be no picture of the size its header gave.
    cairo_surface_t* Surface();

private:
    int width_ = 0;
    int height_ = 0;
    std::future<SurfacePtr> decoding_;
    SurfacePtr surface_;
};

}  // namespace platform::gdi
