// The wanderer: a long cloak blown back on the left, a mantle with an amber hem over the
// shoulders, a dark robe where the cloak opens, and a deep hood with two ember eyes.
#include <initializer_list>
#include <numbers>
#include <tuple>

#include "res/generator/emblem.h"
#include "res/generator/figure_parts.h"
#include "res/generator/palette.h"

namespace artwork {

namespace {

constexpr double kTau = 2 * std::numbers::pi;
constexpr Colour kColdLight{110, 150, 220};

void AddCloak(cairo_t* cr) {
    cairo_move_to(cr, 110, 94);                        // hood peak
    cairo_curve_to(cr, 132, 104, 150, 126, 152, 154);  // hood front
    cairo_curve_to(cr, 153, 168, 147, 178, 141, 184);  // under the hood
    cairo_curve_to(cr, 160, 192, 176, 204, 183, 224);  // right shoulder
    cairo_curve_to(cr, 189, 300, 186, 420, 187, 540);  // right side
    cairo_curve_to(cr, 188, 590, 190, 620, 198, 648);  // to the hem
    cairo_curve_to(cr, 170, 640, 150, 652, 120, 646);  // hem
    cairo_curve_to(cr, 95, 641, 70, 654, 40, 650);
    cairo_curve_to(cr, 27, 648, 22, 640, 24, 632);
    cairo_curve_to(cr, 40, 560, 46, 420, 60, 300);  // left side, blown back
    cairo_curve_to(cr, 66, 250, 70, 224, 78, 206);  // left shoulder
    cairo_curve_to(cr, 82, 190, 86, 178, 88, 166);  // nape
    cairo_curve_to(cr, 84, 140, 90, 112, 110, 94);  // back of the hood
    cairo_close_path(cr);
}

// Where the cloak parts below the clasp.
void AddOpening(cairo_t* cr) {
    cairo_move_to(cr, 149, 226);
    cairo_curve_to(cr, 140, 330, 128, 480, 118, 648);
    cairo_line_to(cr, 178, 648);
    cairo_curve_to(cr, 170, 480, 162, 330, 153, 226);
    cairo_close_path(cr);
}

// A short mantle whose hem is cut into points, parted at the clasp.
void AddMantle(cairo_t* cr) {
    cairo_move_to(cr, 80, 200);
    cairo_curve_to(cr, 74, 226, 72, 250, 78, 272);
    cairo_curve_to(cr, 88, 262, 96, 262, 104, 286);
    cairo_curve_to(cr, 112, 266, 122, 262, 132, 276);
    cairo_curve_to(cr, 140, 262, 146, 244, 151, 228);  // up to the clasp
    cairo_curve_to(cr, 156, 244, 162, 262, 168, 280);
    cairo_curve_to(cr, 174, 266, 182, 266, 188, 280);
    cairo_curve_to(cr, 188, 262, 187, 238, 183, 224);
    cairo_curve_to(cr, 176, 204, 160, 192, 141, 184);  // along the shoulders
    cairo_curve_to(cr, 120, 180, 96, 182, 80, 200);
    cairo_close_path(cr);
}

void AddFaceOpening(cairo_t* cr) {
    cairo_move_to(cr, 128, 124);
    cairo_curve_to(cr, 142, 128, 150, 144, 149, 162);
    cairo_curve_to(cr, 148, 172, 142, 178, 134, 178);
    cairo_curve_to(cr, 124, 170, 120, 150, 128, 124);
    cairo_close_path(cr);
}

// Light along the inside of the cloak's outline, fading in from one side.
void RimLight(cairo_t* cr, double fromX, double toX, Colour colour, double alpha) {
    cairo_pattern_t* light = cairo_pattern_create_linear(fromX, 0, toX, 0);
    AddStop(light, 0, colour, 0);
    AddStop(light, 1, colour, alpha);
    for (const double width : {12.0, 6.0, 2.5}) {
        AddCloak(cr);
        cairo_set_source(cr, light);
        cairo_set_line_width(cr, width);
        cairo_stroke(cr);
    }
    cairo_pattern_destroy(light);
}

void DrawFolds(cairo_t* cr) {
    const double folds[][8] = {
        {112, 290, 104, 400, 96, 520, 92, 640},
        {86, 300, 76, 420, 66, 530, 58, 640},
        {166, 300, 172, 420, 176, 520, 180, 640},
    };
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (const auto& fold : folds) {
        for (const auto& [width, offset, colour, alpha] :
             {std::tuple{8.0, 0.0, palette::kInk, 0.22}, std::tuple{2.0, 4.0, kColdLight, 0.07}}) {
            cairo_move_to(cr, fold[0] + offset, fold[1]);
            cairo_curve_to(cr, fold[2] + offset, fold[3], fold[4] + offset, fold[5],
                           fold[6] + offset, fold[7]);
            cairo_set_line_width(cr, width);
            SetSource(cr, colour, alpha);
            cairo_stroke(cr);
        }
    }
}

void DrawRobe(cairo_t* cr) {
    AddOpening(cr);
    FillVertical(cr, 226, 648, {20, 24, 36}, {10, 12, 20});
    // A belt with a small amber buckle.
    SetSource(cr, {44, 34, 26});
    cairo_rectangle(cr, 136, 340, 34, 7);
    cairo_fill(cr);
    SetSource(cr, palette::kAmberDeep);
    cairo_rectangle(cr, 148.5, 339.5, 7, 8);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // Amber trim down both edges of the opening.
    AddOpening(cr);
    SetSource(cr, palette::kAmberDeep, 0.8);
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
}

// The back of the hood turns away from the orb's light; the mantle hides where this ends.
void ShadeHoodBack(cairo_t* cr) {
    cairo_pattern_t* turn = cairo_pattern_create_linear(86, 0, 140, 0);
    AddStop(turn, 0, palette::kInk, 0.55);
    AddStop(turn, 1, palette::kInk, 0);
    cairo_set_source(cr, turn);
    cairo_rectangle(cr, 80, 90, 70, 130);
    cairo_fill(cr);
    cairo_pattern_destroy(turn);
}

void DrawMantle(cairo_t* cr) {
    // Its shadow on the cloak below.
    cairo_save(cr);
    cairo_translate(cr, 2, 5);
    AddMantle(cr);
    cairo_restore(cr);
    SetSource(cr, palette::kInk, 0.45);
    cairo_fill(cr);

    AddMantle(cr);
    FillVertical(cr, 184, 292, {44, 56, 84}, {26, 34, 52});
    AddMantle(cr);
    SetSource(cr, palette::kAmber, 0.75);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
}

void DrawHood(cairo_t* cr) {
    // The hood's rim folds back around the face.
    AddFaceOpening(cr);
    SetSource(cr, {52, 64, 92});
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);

    AddFaceOpening(cr);
    cairo_pattern_t* shadow = cairo_pattern_create_linear(120, 0, 150, 0);
    AddStop(shadow, 0, {6, 8, 13});
    AddStop(shadow, 1, {18, 15, 16});
    cairo_set_source(cr, shadow);
    cairo_fill(cr);
    cairo_pattern_destroy(shadow);
    for (const double eyeX : {135.0, 144.0}) {
        cairo_pattern_t* eye = cairo_pattern_create_radial(eyeX, 150, 0, eyeX, 150, 4);
        AddStop(eye, 0, palette::kAmberGlow, 0.95);
        AddStop(eye, 1, palette::kAmber, 0);
        cairo_set_source(cr, eye);
        cairo_arc(cr, eyeX, 150, 4, 0, kTau);
        cairo_fill(cr);
    }
}

}  // namespace

void DrawWanderer(cairo_t* cr) {
    AddCloak(cr);
    FillVertical(cr, 90, 650, {34, 44, 68}, {12, 15, 25});

    cairo_save(cr);
    AddCloak(cr);
    cairo_clip(cr);
    DrawFolds(cr);
    DrawRobe(cr);
    ShadeHoodBack(cr);
    DrawMantle(cr);
    // Warm light from the orb on the near side, cold light from the circle on the far side.
    cairo_pattern_t* warmth = cairo_pattern_create_radial(kOrbX, kOrbY, 0, kOrbX, kOrbY, 200);
    AddStop(warmth, 0, palette::kAmber, 0.16);
    AddStop(warmth, 1, palette::kAmber, 0);
    cairo_set_source(cr, warmth);
    cairo_paint(cr);
    cairo_pattern_destroy(warmth);
    RimLight(cr, 140, 192, palette::kAmber, 0.6);
    RimLight(cr, 90, 24, kColdLight, 0.4);
    cairo_restore(cr);

    DrawHood(cr);
    DrawEmblem(cr, 151, 224, 16);  // the clasp
}

}  // namespace artwork
