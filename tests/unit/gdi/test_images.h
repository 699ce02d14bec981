// Encoders for the stored pictures the tests feed in: DIBs, PNGs from cairo surfaces, and a
// palette PNG with transparency entries.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <vector>

using Bytes = std::vector<unsigned char>;

// Blue, green, red and alpha of a pixel as stored.
struct StoredPixel {
    std::uint8_t b, g, r, a;
};

// A DIB without file header; `bits` 16 (x-5-5-5 from the top five bits of each channel),
// 24 or 32. Rows are bottom-up unless `topDown`, and padding bytes hold 0xEE.
Bytes EncodeDib(int width, int height, int bits, bool topDown,
                const std::function<StoredPixel(int x, int y)>& pixel);

// A solid ARGB32 surface of a premultiplied colour, as a PNG file.
Bytes SolidPng(int width, int height, std::uint32_t premultiplied);
Bytes PngOf(cairo_surface_t* surface);

// An 8-bit palette PNG, one palette index per pixel, with an alpha per palette entry.
Bytes PalettePng(int width, int height, const std::vector<std::uint32_t>& paletteRgb,
                 const std::vector<std::uint8_t>& paletteAlpha,
                 const std::vector<std::uint8_t>& indices);
