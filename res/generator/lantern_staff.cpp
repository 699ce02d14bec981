// The wanderer's staff: a dark shaft with an amber edge, a two-pronged cradle holding a
// glowing orb, the hand that holds it, and sparks drifting from the orb.
#include <cmath>
#include <initializer_list>
#include <numbers>

#include "res/generator/figure_parts.h"
#include "res/generator/glyphs.h"
#include "res/generator/palette.h"
#include "res/generator/random_sequence.h"

namespace artwork {

namespace {

constexpr double kTau = 2 * std::numbers::pi;
constexpr double kTop = kOrbY + 14;
constexpr double kFoot = 652;
// The lean is in pixels per pixel of height: StaffX(kTop) is kOrbX and StaffX(kFoot) is kOrbX -
// 12.
constexpr double kLean = 12.0 / (kFoot - kTop);  // the foot stands a little to the left

}  // namespace

// A straight line through the orb's x at kTop, moving left as y grows toward the foot.
double StaffX(double y) {
    return kOrbX - (y - kTop) * kLean;
}

// Paints the dark shaft first, then a thin amber edge 1.8 pixels right of its centre, then the
// bindings, then the cradle, so each later part lies over the shaft.
void DrawStaff(cairo_t* cr) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 5.0);
    SetSource(cr, {30, 24, 20});
    cairo_move_to(cr, StaffX(kTop), kTop);
    cairo_line_to(cr, StaffX(kFoot), kFoot);
    cairo_stroke(cr);

    cairo_set_line_width(cr, 1.4);
    cairo_pattern_t* edge = cairo_pattern_create_linear(0, kTop, 0, kFoot);
    // The edge starts bright and nearly opaque at the top and fades to alpha 0.15 at the foot.
    AddStop(edge, 0, palette::kAmberGlow, 0.9);
    AddStop(edge, 1, palette::kAmber, 0.15);
    cairo_set_source(cr, edge);
    cairo_move_to(cr, StaffX(kTop) + 1.8, kTop);
    cairo_line_to(cr, StaffX(kFoot) + 1.8, kFoot);
    cairo_stroke(cr);
    cairo_pattern_destroy(edge);

    // Bindings below the cradle.
    SetSource(cr, palette::kAmberDeep);
    // Three bands, 7 pixels wide and 2 tall, each centred on the staff at its own height, so they
    // follow the lean.
    for (const double y : {kTop + 6, kTop + 10, kTop + 14}) {
        cairo_rectangle(cr, StaffX(y) - 3.5, y, 7, 2);
        cairo_fill(cr);
    }

    cairo_set_line_width(cr, 2.4);
    SetSource(cr, palette::kAmberDeep);
    // Angles from 0.12π to 0.88π lie below the orb's centre, because y grows downward; this draws
    // a cup of radius kOrbRadius + 4 under the orb.
    cairo_arc(cr, kOrbX, kOrbY, kOrbRadius + 4, 0.12 * std::numbers::pi, 0.88 * std::numbers::pi);
    cairo_stroke(cr);
}

// Everything is placed relative to the staff's x at kGripY, so the hand stays on the staff if the
// lean or grip height changes.
void DrawGripArm(cairo_t* cr) {
    const double x = StaffX(kGripY);
    // The sleeve reaching out from under the mantle.
    cairo_move_to(cr, x - 14, kGripY - 16);
    cairo_curve_to(cr, x - 6, kGripY - 14, x - 2, kGripY - 8, x - 1, kGripY - 2);
    cairo_line_to(cr, x - 10, kGripY + 6);
    cairo_curve_to(cr, x - 14, kGripY, x - 18, kGripY - 8, x - 14, kGripY - 16);
    cairo_close_path(cr);
    SetSource(cr, {30, 38, 58});
    cairo_fill(cr);

    // An amber cuff, then the fist around the staff, its knuckles catching the light.
    SetSource(cr, palette::kAmberDeep);
    cairo_move_to(cr, x - 12, kGripY - 4);
    cairo_line_to(cr, x - 8, kGripY - 7);
    cairo_line_to(cr, x - 4, kGripY + 4);
    cairo_line_to(cr, x - 8, kGripY + 7);
    cairo_close_path(cr);
    cairo_fill(cr);
    AddRoundedRect(cr, x - 6, kGripY - 6, 11, 14, 4);
    SetSource(cr, {70, 54, 44});
    cairo_fill(cr);
    cairo_set_line_width(cr, 1.0);
    SetSource(cr, palette::kInk, 0.6);
    // Both crease lines are added before a single stroke, so they are drawn together in the same
    // ink.
    for (const double y : {kGripY - 1.5, kGripY + 2.5}) {
        cairo_move_to(cr, x - 1, y);
        cairo_line_to(cr, x + 5, y);
    }
    cairo_stroke(cr);
    SetSource(cr, palette::kAmber, 0.8);
    cairo_move_to(cr, x + 4.5, kGripY - 4);
    cairo_line_to(cr, x + 4.5, kGripY + 6);
    cairo_stroke(cr);
}

void DrawOrb(cairo_t* cr) {
    // A soft halo out to radius 62 that fades to alpha 0 at its rim, filled before the core so the
    // core lies on top.
    cairo_pattern_t* glow = cairo_pattern_create_radial(kOrbX, kOrbY, 0, kOrbX, kOrbY, 62);
    AddStop(glow, 0, palette::kAmberGlow, 0.55);
    AddStop(glow, 0.35, palette::kAmber, 0.22);
    AddStop(glow, 1, palette::kAmber, 0);
    cairo_set_source(cr, glow);
    cairo_arc(cr, kOrbX, kOrbY, 62, 0, kTau);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);

    // The bright centre is offset 3 pixels up and left of the orb's centre, which puts the
    // highlight off-centre.
    cairo_pattern_t* core =
        cairo_pattern_create_radial(kOrbX - 3, kOrbY - 3, 0, kOrbX, kOrbY, kOrbRadius);
    AddStop(core, 0, {255, 248, 226});
    AddStop(core, 0.6, palette::kAmberGlow);
    AddStop(core, 1, palette::kAmber);
    cairo_set_source(cr, core);
    cairo_arc(cr, kOrbX, kOrbY, kOrbRadius, 0, kTau);
    cairo_fill(cr);
    cairo_pattern_destroy(core);
}

void DrawEmbers(cairo_t* cr) {
    // A fixed seed makes every run draw the same sparks, and the order of the Next calls below
    // fixes which value each one gets, so reordering them moves every spark.
    RandomSequence random(0xE3BE25u);
    for (int i = 0; i < 36; ++i) {
        // rise lifts a spark, spreads it sideways and fades it: at rise 0, y is kOrbY + 40 plus
        // jitter and x lies within ±10 of the orb; at rise 1, y is kOrbY - 20 plus jitter, x can
        // range 80 pixels left to 50 right, and alpha is at most 0.4.
        const double rise = random.Next(0, 1);
        const double x = kOrbX + random.Next(-70, 40) * rise + random.Next(-10, 10);
        const double y = kOrbY + 40 - 60 * rise + random.Next(-8, 30);
        const double size = random.Next(0.5, 1.6);
        const double alpha = random.Next(0.35, 1.0) * (1 - 0.6 * rise);
        // Each spark is a radial fade with a radius three times its size, 1.5 to 4.8 pixels.
        cairo_pattern_t* spark = cairo_pattern_create_radial(x, y, 0, x, y, size * 3);
        AddStop(spark, 0, palette::kAmberGlow, alpha);
        AddStop(spark, 1, palette::kAmber, 0);
        cairo_set_source(cr, spark);
        cairo_arc(cr, x, y, size * 3, 0, kTau);
        cairo_fill(cr);
        cairo_pattern_destroy(spark);
    }
}

}  // namespace artwork
