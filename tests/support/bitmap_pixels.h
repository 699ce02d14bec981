// A bitmap's pixels as it draws at 0,0, read back opaque, for comparing with what a window shows.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gdi/gdi.h"

struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> data;  // 0xAARRGGBB, opaque

    std::uint32_t At(int x, int y) const { return data[static_cast<size_t>(y) * width + x]; }
    // Pixels of a mask that belong to the shape: those that are not pure white.
    bool Inside(int x, int y) const { return (At(x, y) & 0x00FFFFFFu) != 0x00FFFFFFu; }
};

// Empty for a null or unknown bitmap.
Pixels BitmapPixels(HBITMAP bitmap);
// The program's bitmap resource `id`.
Pixels ResourcePixels(UINT id);
