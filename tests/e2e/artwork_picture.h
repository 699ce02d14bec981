// A picture the artwork generator wrote, read back to know what the screen should show.
#pragma once

#include <cairo.h>

#include <string>

#include "tests/e2e/screenshot.h"

namespace e2e {

class ArtworkPicture {
public:
    // Throws if the file cannot be read.
    explicit ArtworkPicture(const std::string& path);
    ~ArtworkPicture();
    ArtworkPicture(const ArtworkPicture&) = delete;
    ArtworkPicture& operator=(const ArtworkPicture&) = delete;

    int Width() const;
    int Height() const;
    unsigned Alpha(int x, int y) const;
    // 0xRRGGBB, premultiplied: what an opaque pixel shows, and what a partly transparent one
    // shows over black.
    unsigned PremultipliedRgb(int x, int y) const;
    // The smallest box holding every pixel of non-zero alpha.
    Box VisibleBounds() const;

private:
    unsigned Word(int x, int y) const;

    cairo_surface_t* surface_;
};

}  // namespace e2e
