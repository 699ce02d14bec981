// Colours of the skin, in 0..255 components, and the cairo calls that use them.
#pragma once

#include <cairo.h>

namespace artwork {

struct Colour {
    int r;
    int g;
    int b;
};

// The colour t of the way from a to b, rounded to whole components.
Colour Mix(Colour a, Colour b, double t);

void SetSource(cairo_t* cr, Colour colour, double alpha = 1.0);
void AddStop(cairo_pattern_t* pattern, double offset, Colour colour, double alpha = 1.0);

// Fills the current path with a vertical gradient from `upper` at `top` to `lower` at `bottom`.
void FillVertical(cairo_t* cr, double top, double bottom, Colour upper, Colour lower);

// Fills one pixel-aligned rectangle with a flat colour.
void FillRect(cairo_t* cr, int x, int y, int width, int height, Colour colour);

}  // namespace artwork
