/*
 * Draws the button glyphs as cairo paths, filled or stroked with whatever source the caller has
 * set. AddRoundedRect only adds a sub-path and is shared with the key faces and the speech bubble.
 * Glyphs that need crisp one-pixel edges round their coordinates or snap them to pixel centres,
 * while the cross and the refresh arc use antialiased strokes. Line width, cap and fill rule are
 * set on the context and are not restored, so they carry over to whatever the caller draws next.
 */
#include "res/generator/glyphs.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace artwork {

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

// Snaps a coordinate to a pixel centre so one-pixel lines stay sharp.
double PixelCentre(double value) {
    // A one-pixel stroke centred on an integer would cover half of each of two pixels; centring it
    // at n + 0.5 fills exactly one, so 3.7 becomes 3.5.
    return std::floor(value) + 0.5;
}

void StrokeSharpRect(cairo_t* cr, double left, double top, double right, double bottom) {
    cairo_set_line_width(cr, 1.0);
    // The size is rounded so that when left is an integer, the far edge also lands on a pixel
    // centre; left 3 and right 10 stroke columns 3 to 10.
    cairo_rectangle(cr, PixelCentre(left), PixelCentre(top), std::round(right - left),
                    std::round(bottom - top));
    cairo_stroke(cr);
}

}  // namespace

void AddRoundedRect(cairo_t* cr, double x, double y, double width, double height, double radius) {
    // Starting a new sub-path stops the first arc from joining a line to any current point.
    cairo_new_sub_path(cr);
    // The corners are traced top-right, bottom-right, bottom-left, top-left, and the shape stays a
    // rounded rectangle only while radius is at most half the width and half the height.
    cairo_arc(cr, x + width - radius, y + radius, radius, -90 * kDegree, 0);
    cairo_arc(cr, x + width - radius, y + height - radius, radius, 0, 90 * kDegree);
    cairo_arc(cr, x + radius, y + height - radius, radius, 90 * kDegree, 180 * kDegree);
    cairo_arc(cr, x + radius, y + radius, radius, 180 * kDegree, 270 * kDegree);
    cairo_close_path(cr);
}

void DrawCloseGlyph(cairo_t* cr, double cx, double cy, double size) {
    const double half = size / 2.0;
    // Thickness grows with size but never drops below 1.6; size 10 gives about 1.67.
    cairo_set_line_width(cr, std::max(1.6, size / 6.0));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, cx - half, cy - half);
    cairo_line_to(cr, cx + half, cy + half);
    cairo_move_to(cr, cx + half, cy - half);
    cairo_line_to(cr, cx - half, cy + half);
    cairo_stroke(cr);
}

void DrawMinimiseGlyph(cairo_t* cr, double cx, double cy, double size) {
    const double left = std::round(cx - size / 2.0);
    // A two-pixel bar whose bottom sits at the glyph's lower edge; for cx 16.5, cy 18 and size 12,
    // it covers x 11 to 23 and y 22 to 24.
    cairo_rectangle(cr, left, std::round(cy + size / 2.0) - 2.0, std::round(size), 2.0);
    cairo_fill(cr);
}

void DrawRestoreGlyph(cairo_t* cr, double cx, double cy, double size) {
    // unit is each window's side and shift is how far the back window is offset; size 10 gives
    // unit 7 and shift 3.
    const double unit = std::round(size * 0.72);
    const double shift = std::round(size - unit);
    const double left = std::round(cx - size / 2.0);
    const double top = std::round(cy - size / 2.0);
    // The window behind shows only its top and right edges.
    cairo_set_line_width(cr, 1.0);
    // The back window's left edge starts one pixel above the front window's top, so it stops just
    // short of the front window.
    cairo_move_to(cr, PixelCentre(left + shift), PixelCentre(top + shift) - 1.0);
    cairo_line_to(cr, PixelCentre(left + shift), PixelCentre(top));
    cairo_line_to(cr, PixelCentre(left + size), PixelCentre(top));
    cairo_line_to(cr, PixelCentre(left + size), PixelCentre(top + unit));
    // The back window's bottom edge ends one pixel right of the front window's right edge, so it
    // does not overdraw the front window.
    cairo_line_to(cr, PixelCentre(left + unit) + 1.0, PixelCentre(top + unit));
    cairo_stroke(cr);
    // The window in front, its caption drawn heavier.
    const double frontTop = top + shift;
    StrokeSharpRect(cr, left, frontTop, left + unit, frontTop + unit);
    // unit + 1 columns match the pixels the front window's stroke covers, and the two rows thicken
    // its top edge into a caption.
    cairo_rectangle(cr, left, frontTop, unit + 1.0, 2.0);
    cairo_fill(cr);
}

void DrawRefreshGlyph(cairo_t* cr, double cx, double cy, double size) {
    // Keeps the stroke inside the size box.
    const double radius = size / 2.0 - 1.0;
    // Clockwise from the right round to the top, leaving a gap at the upper right.
    const double start = -20 * kDegree;
    const double end = 275 * kDegree;
    cairo_set_line_width(cr, std::max(1.6, size / 7.0));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_arc(cr, cx, cy, radius, start, end);
    cairo_stroke(cr);

    // Arrowhead at the arc's end, pointing on round the turn.
    const double normalX = std::cos(end);
    const double normalY = std::sin(end);
    const double alongX = -normalY;
    const double alongY = normalX;
    const double baseX = cx + radius * normalX;
    const double baseY = cy + radius * normalY;
    const double head = size * 0.32;
    // The tip sits 1.1 × head ahead along the arc, and the base spans ±head across the stroke.
    cairo_move_to(cr, baseX + alongX * head * 1.1, baseY + alongY * head * 1.1);
    cairo_line_to(cr, baseX + normalX * head, baseY + normalY * head);
    cairo_line_to(cr, baseX - normalX * head, baseY - normalY * head);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void DrawSpeechBubble(cairo_t* cr, double cx, double cy, double size, Colour dots) {
    const double width = size;
    const double height = size * 0.72;
    const double left = cx - width / 2.0;
    const double top = cy - size / 2.0;
    AddRoundedRect(cr, left, top, width, height, height * 0.32);
    // The tail triangle starts one pixel inside the body so the two shapes overlap.
    cairo_move_to(cr, left + width * 0.22, top + height - 1.0);
    cairo_line_to(cr, left + width * 0.14, top + size);
    cairo_line_to(cr, left + width * 0.46, top + height - 1.0);
    cairo_close_path(cr);
    // With winding fill, the overlap of tail and body fills as one shape; even-odd fill would
    // leave it as a hole.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_fill(cr);

    // This replaces the caller's source, and the caller's source is not restored afterwards.
    SetSource(cr, dots);
    const double dotRadius = std::max(0.9, size / 14.0);
    // Three dots sit at -0.24, 0 and +0.24 of the width, halfway down the bubble's body.
    for (int i = -1; i <= 1; ++i) {
        cairo_arc(cr, cx + i * width * 0.24, top + height / 2.0, dotRadius, 0,
                  2 * std::numbers::pi);
        // Filling each dot on its own keeps cairo_arc from joining a line from the previous dot.
        cairo_fill(cr);
    }
}

}  // namespace artwork
