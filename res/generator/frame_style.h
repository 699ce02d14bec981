// The window frame's shading, shared by every piece that lies on the frame or the title bar
// so that they join without a seam: an 8-pixel border (dark edge, highlight, amber line,
// dark gap, body, dark inner line) and a 39-pixel title band whose top rows are the same
// border turned along the top.
#pragma once

#include <cairo.h>

#include "res/generator/cairo_handles.h"
#include "res/generator/colour.h"

namespace artwork {

inline constexpr int kBorderWidth = 8;
inline constexpr int kTitleHeight = 39;
// The border's outer lines that also run around the title bar's corners.
inline constexpr int kOuterLines = 4;
// The title bar's pieces, and the middle of its band between the outer lines and the
// lines along its bottom.
inline constexpr int kTitleLeftWidth = 200;
inline constexpr int kTitleMiddleWidth = 138;
inline constexpr int kTitleRightWidth = 76;
inline constexpr double kTitleBandCentre = (kOuterLines + kTitleHeight - 4) / 2.0;

// Shade of the border at a distance 0..7 from the window's outer edge.
Colour BorderShade(int depth);
// Shade of the title band's row 0..38 away from the window's sides; rows outside repeat
// the nearest row.
Colour TitleRowShade(int row);

enum class TitleEnd { kNone, kLeft, kRight };

// Fills a width x height picture with the title band, picture row y showing title row
// y + rowOffset, with the window's left or right edge lines on the given end.
void PaintTitleBand(cairo_t* cr, int width, int height, int rowOffset, TitleEnd end);

// A full-height title piece of the given width, painted with the band.
SurfacePtr NewTitlePiece(int width, TitleEnd end, cairo_format_t format);

}  // namespace artwork
