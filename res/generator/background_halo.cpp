// A disc of night sky ringed with amber runes, behind the figure's shoulders.
#include <cmath>
#include <numbers>

#include "res/generator/background_parts.h"
#include "res/generator/palette.h"
#include "res/generator/random_sequence.h"

namespace artwork {

namespace {

// The halo's centre, its rune ring at radius 118, and the sky's outer glow at radius 148.
constexpr double kCentreX = 168;
constexpr double kCentreY = 250;
constexpr double kRingRadius = 118;
constexpr double kGlowRadius = 148;
constexpr double kTau = 2 * std::numbers::pi;

void DrawSky(cairo_t* cr) {
    // The inner circle sits 30 pixels above the centre, so the brightest part of the sky is high
    // in the disc.
    cairo_pattern_t* sky =
        cairo_pattern_create_radial(kCentreX, kCentreY - 30, 10, kCentreX, kCentreY, kGlowRadius);
    AddStop(sky, 0, {48, 66, 104}, 0.96);
    AddStop(sky, 0.55, {24, 34, 60}, 0.94);
    // The offset 118 / 148 ≈ 0.80 puts the darkest stop exactly at the ring's radius, between the
    // 0.55 and 0.86 stops.
    AddStop(sky, kRingRadius / kGlowRadius, {16, 22, 40}, 0.90);
    AddStop(sky, 0.86, {30, 40, 70}, 0.35);
    AddStop(sky, 1, {30, 40, 70}, 0.0);
    cairo_set_source(cr, sky);
    cairo_arc(cr, kCentreX, kCentreY, kGlowRadius, 0, kTau);
    cairo_fill(cr);
    cairo_pattern_destroy(sky);

    RandomSequence random(0x5EED5u);
    for (int i = 0; i < 70; ++i) {
        const double angle = random.Next(0, kTau);
        // Taking the square root of a 0..1 draw spreads stars evenly over the disc's area instead
        // of crowding them at the centre. The 0.92 factor caps the distance at about 108.6, inside
        // the inner ring at 106 + its stroke.
        const double distance = kRingRadius * 0.92 * std::sqrt(random.Next(0, 1));
        const double size = random.Next(0.4, 1.3);
        SetSource(cr, palette::kPale, random.Next(0.15, 0.75));
        cairo_arc(cr, kCentreX + distance * std::cos(angle), kCentreY + distance * std::sin(angle),
                  size, 0, kTau);
        cairo_fill(cr);
    }
}

// This sets the context's line width, which stays set for whatever is stroked next.
void StrokeRing(cairo_t* cr, double radius, double width, double alpha) {
    cairo_set_line_width(cr, width);
    SetSource(cr, palette::kAmber, alpha);
    cairo_arc(cr, kCentreX, kCentreY, radius, 0, kTau);
    cairo_stroke(cr);
}

// Short strokes and small diamonds between the two outer rings, like a carved script.
void DrawRunes(cairo_t* cr) {
    RandomSequence random(0x0A11CEu);
    cairo_set_line_width(cr, 1.2);
    for (int i = 0; i < 48; ++i) {
        // There are 48 slots spaced 7.5 degrees apart.
        const double angle = kTau * i / 48;
        cairo_save(cr);
        cairo_translate(cr, kCentreX, kCentreY);
        cairo_rotate(cr, angle);
        // After the rotation, this moves the origin out to radius 112. That is midway between the
        // outer ring at 118 and the inner ring at 106.
        cairo_translate(cr, kRingRadius - 6, 0);
        SetSource(cr, palette::kAmberGlow, 0.55);
        // Every fourth slot (12 of the 48) gets a filled diamond. Random draws are taken only for
        // the other slots, so changing this pattern shifts every later rune's shape.
        if (i % 4 == 0) {
            cairo_move_to(cr, -2.5, 0);
            cairo_line_to(cr, 0, -2.5);
            cairo_line_to(cr, 2.5, 0);
            cairo_line_to(cr, 0, 2.5);
            cairo_close_path(cr);
            cairo_fill(cr);
        } else {
            const double lean = random.Next(-2, 2);
            // The slash runs from (-3, lean) to (3, -lean), so it passes through the slot's
            // centre, tilted by the drawn lean.
            cairo_move_to(cr, -3, lean);
            cairo_line_to(cr, 3, -lean);
            if (random.Next(0, 1) < 0.5) {
                cairo_move_to(cr, 0, -2.5);
                cairo_line_to(cr, random.Next(-2, 2), 2.5);
            }
            cairo_stroke(cr);
        }
        cairo_restore(cr);
    }
}

// A faint six-pointed star inside the rings.
void DrawStar(cairo_t* cr) {
    cairo_set_line_width(cr, 1.0);
    SetSource(cr, palette::kAmber, 0.22);
    const double radius = kRingRadius - 16;
    for (int triangle = 0; triangle < 2; ++triangle) {
        for (int corner = 0; corner < 3; ++corner) {
            // Corners start at the top (-π/2) and are 120 degrees apart. The second triangle turns
            // 60 degrees further, which makes a hexagram of radius 102.
            const double angle = -std::numbers::pi / 2 + kTau * corner / 3 + triangle * kTau / 6;
            const double x = kCentreX + radius * std::cos(angle);
            const double y = kCentreY + radius * std::sin(angle);
            if (corner == 0) {
                cairo_move_to(cr, x, y);
            } else {
                cairo_line_to(cr, x, y);
            }
        }
        cairo_close_path(cr);
    }
    // Both closed triangles are in one path and are stroked together.
    cairo_stroke(cr);
    // An inner circle at half the star's radius, 51 pixels.
    StrokeRing(cr, radius * 0.5, 1.0, 0.18);
}

}  // namespace

// The sky goes first so the star, rings and runes all lie over it.
void DrawHalo(cairo_t* cr) {
    DrawSky(cr);
    DrawStar(cr);
    StrokeRing(cr, kRingRadius, 1.6, 0.85);
    StrokeRing(cr, kRingRadius - 12, 1.0, 0.5);
    DrawRunes(cr);
}

}  // namespace artwork
