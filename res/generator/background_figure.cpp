// The figure layer: a hooded wanderer with a lantern staff whose hem dissolves into mist.
#include <numbers>

#include "res/generator/background_parts.h"
#include "res/generator/figure_parts.h"
#include "res/generator/palette.h"

namespace artwork {

namespace {

// The hem keeps full opacity down to y 590 and is fully erased from y 652 on.
constexpr double kFadeTop = 590;
constexpr double kFadeBottom = 652;

// Fades the layer being drawn out towards the bottom.
void FadeHem(cairo_t* cr) {
    cairo_pattern_t* fade = cairo_pattern_create_linear(0, kFadeTop, 0, kFadeBottom);
    cairo_pattern_add_color_stop_rgba(fade, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(fade, 1, 0, 0, 0, 1);
    // DEST_OUT removes destination alpha in proportion to the source alpha. At kFadeTop the stop's
    // alpha of 0 removes nothing, and at kFadeBottom the alpha of 1 clears everything. Below 652
    // the gradient's padded end keeps clearing down to the canvas bottom.
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    cairo_set_source(cr, fade);
    cairo_rectangle(cr, 0, kFadeTop, kCanvasWidth, kCanvasHeight - kFadeTop);
    cairo_fill(cr);
    // Restores normal compositing for the mist, orb and embers drawn after this.
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_pattern_destroy(fade);
}

void DrawMist(cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, 108, 628);
    // The unit circle and the radial pattern are both scaled into an ellipse 140 wide and 26 high,
    // centred at (108, 628).
    cairo_scale(cr, 140, 26);
    cairo_pattern_t* mist = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    AddStop(mist, 0, {70, 88, 120}, 0.40);
    AddStop(mist, 1, {70, 88, 120}, 0);
    cairo_set_source(cr, mist);
    cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
    cairo_fill(cr);
    cairo_pattern_destroy(mist);
    cairo_restore(cr);
}

}  // namespace

void DrawFigure(cairo_t* cr) {
    // The group isolates the wanderer, staff and arm, so FadeHem erases only them and leaves the
    // halo and panel beneath untouched. Mist, orb and embers are drawn after the group is painted,
    // so they are not faded.
    cairo_push_group(cr);
    DrawWanderer(cr);
    DrawStaff(cr);
    DrawGripArm(cr);
    FadeHem(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    DrawMist(cr);
    DrawOrb(cr);
    DrawEmbers(cr);
}

}  // namespace artwork
