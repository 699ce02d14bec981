#include "res/generator/emblem.h"

#include <algorithm>

#include "res/generator/palette.h"

namespace artwork {

namespace {

constexpr double kHalfWidth = 0.42;  // of the diamond, in emblem heights

void AddDiamond(cairo_t* cr, double halfWidth, double halfHeight) {
    cairo_move_to(cr, 0, -halfHeight);
    cairo_line_to(cr, halfWidth, 0);
    cairo_line_to(cr, 0, halfHeight);
    cairo_line_to(cr, -halfWidth, 0);
    cairo_close_path(cr);
}

// The V with swept-back wing tips, in emblem units.
void AddWingedV(cairo_t* cr) {
    cairo_move_to(cr, -0.30, -0.17);
    cairo_line_to(cr, -0.13, -0.13);
    cairo_line_to(cr, 0.0, 0.10);
    cairo_line_to(cr, 0.13, -0.13);
    cairo_line_to(cr, 0.30, -0.17);
    cairo_line_to(cr, 0.0, 0.33);
    cairo_close_path(cr);
}

}  // namespace

void DrawEmblem(cairo_t* cr, double cx, double cy, double size) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, size, size);

    AddDiamond(cr, kHalfWidth, 0.5);
    FillVertical(cr, -0.5, 0.5, palette::kAmberGlow, palette::kAmberDeep);

    // The rim stays at least about 1.3 pixels wide so the small icon keeps its outline.
    const double rim = std::max(1.3 / size, 0.075);
    AddDiamond(cr, kHalfWidth - rim * 0.92, 0.5 - rim * 1.1);
    FillVertical(cr, -0.5, 0.5, palette::kSlateLight, palette::kNight);

    AddWingedV(cr);
    FillVertical(cr, -0.17, 0.33, palette::kAmberGlow, palette::kAmber);

    if (size >= 24) {
        // A small gem above the V, for the sizes that can show it.
        cairo_save(cr);
        cairo_translate(cr, 0, -0.30);
        AddDiamond(cr, 0.05, 0.07);
        cairo_restore(cr);
        FillVertical(cr, -0.37, -0.23, palette::kPale, palette::kAmber);
    }
    cairo_restore(cr);
}

}  // namespace artwork
