// Which pixels of a presented window are shown and take input.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <vector>

#include "platform/backend/backend.h"

namespace platform::gtk {

// Whether one pixel (0xAARRGGBB, premultiplied) of a see-through picture is shown.
class ShownPixel {
public:
    ShownPixel(Transparency transparency, COLORREF key);

    // A colour-key window has no alpha of its own: what counts is the colour it shows.
    bool operator()(std::uint32_t pixel) const {
        return perPixelAlpha_ ? (pixel >> 24) != 0 : (pixel & 0xFFFFFF) != keyRgb_;
    }

private:
    bool perPixelAlpha_;
    std::uint32_t keyRgb_;
};

// The shown part of a window of `windowSize` presenting `picture`: per-pixel alpha shows pixels
// of non-zero alpha; a colour key shows everything but opaque pixels of exactly the key colour;
// `holes` are always shown. Null for an opaque window (no shape at all). The caller owns the
// region (cairo_region_destroy).
cairo_region_t* ShownRegion(const PictureView& picture, Transparency transparency, COLORREF key,
                            const std::vector<RECT>& holes, SIZE windowSize);

}  // namespace platform::gtk
