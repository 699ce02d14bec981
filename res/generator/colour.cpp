/*
 * Converts 0..255 colours into cairo's 0..1 components for sources and gradient stops, blends two
 * colours, and fills either a flat rectangle or the caller's current path with a top-to-bottom
 * gradient.
 */
#include "res/generator/colour.h"

#include <cmath>

namespace artwork {

namespace {

int MixComponent(int a, int b, double t) {
    // For example, blending 0 toward 255 at t 0.5 gives 127.5, which lround rounds to 128. A t
    // outside 0..1 is not clamped and extrapolates.
    return static_cast<int>(std::lround(a + (b - a) * t));
}

}  // namespace

Colour Mix(Colour a, Colour b, double t) {
    return {MixComponent(a.r, b.r, t), MixComponent(a.g, b.g, t), MixComponent(a.b, b.b, t)};
}

void SetSource(cairo_t* cr, Colour colour, double alpha) {
    cairo_set_source_rgba(cr, colour.r / 255.0, colour.g / 255.0, colour.b / 255.0, alpha);
}

void AddStop(cairo_pattern_t* pattern, double offset, Colour colour, double alpha) {
    cairo_pattern_add_color_stop_rgba(pattern, offset, colour.r / 255.0, colour.g / 255.0,
                                      colour.b / 255.0, alpha);
}

void FillRect(cairo_t* cr, int x, int y, int width, int height, Colour colour) {
    SetSource(cr, colour);
    cairo_rectangle(cr, x, y, width, height);
    cairo_fill(cr);
}

void FillVertical(cairo_t* cr, double top, double bottom, Colour upper, Colour lower) {
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, top, 0, bottom);
    AddStop(gradient, 0, upper);
    AddStop(gradient, 1, lower);
    cairo_set_source(cr, gradient);
    // This consumes the current path, so callers must build it first. The pattern can be destroyed
    // right after the fill.
    cairo_fill(cr);
    cairo_pattern_destroy(gradient);
}

}  // namespace artwork
