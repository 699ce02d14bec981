/*
 * Works out the frame's shading one pixel line at a time and paints title pieces from it. A fixed
 * eight-entry table gives each border depth its colour. The title band's rows map onto that table:
 * first the border's four outer shades, then a sheen row, a vertical gradient and three closing
 * rows. PaintTitleBand fills one-pixel rows with those shades and can lay the outer border lines
 * down one side, and NewTitlePiece runs it over a new full-height surface.
 */
#include "res/generator/frame_style.h"

#include <algorithm>
#include <array>

#include "res/generator/palette.h"

namespace artwork {

namespace {

constexpr std::array<Colour, kBorderWidth> kBorderShades{{
    {9, 11, 17},          // outer edge
    {64, 76, 98},         // highlight
    palette::kAmberDeep,  // the amber line
    {12, 15, 22},         // gap
    {40, 48, 66},         // body, lit side
    {32, 39, 54},
    {25, 31, 44},
    {8, 10, 16},  // inner edge against the content
}};

// With four outer lines, the sheen is row 4, the gradient runs from row 5 to row 35, and rows 36
// to 38 are left for the switch in TitleRowShade.
constexpr int kSheenRow = kOuterLines;
constexpr int kGradientFirst = kSheenRow + 1;
constexpr int kGradientLast = kTitleHeight - 4;
constexpr Colour kSheen{62, 73, 95};
constexpr Colour kBandTop{45, 54, 73};
constexpr Colour kBandBottom{20, 25, 36};
constexpr Colour kUnderBand{13, 16, 24};

}  // namespace

Colour BorderShade(int depth) {
    // Clamping makes out-of-range depths repeat the nearest edge shade, so the bounds-checked at()
    // never throws.
    return kBorderShades.at(static_cast<std::size_t>(std::clamp(depth, 0, kBorderWidth - 1)));
}

Colour TitleRowShade(int row) {
    row = std::clamp(row, 0, kTitleHeight - 1);
    if (row < kOuterLines) {
        return BorderShade(row);
    }
    if (row == kSheenRow) {
        return kSheen;
    }
    if (row <= kGradientLast) {
        // Worked: row 5 gives t = 0 (kBandTop), row 20 gives 15 / 30 = 0.5, and row 35 gives 1
        // (kBandBottom).
        const double t =
            static_cast<double>(row - kGradientFirst) / (kGradientLast - kGradientFirst);
        return Mix(kBandTop, kBandBottom, t);
    }
    // Counts back from the bottom: row 36 gives 2, row 37 gives 1 and row 38 gives 0, which is the
    // border's inner edge.
    switch (kTitleHeight - 1 - row) {
        case 2:
            return kUnderBand;
        case 1:
            return palette::kAmberDim;
        default:
            return BorderShade(kBorderWidth - 1);
    }
}

void PaintTitleBand(cairo_t* cr, int width, int height, int rowOffset, TitleEnd end) {
    for (int y = 0; y < height; ++y) {
        FillRect(cr, 0, y, width, 1, TitleRowShade(y + rowOffset));
    }
    if (end == TitleEnd::kNone) {
        return;
    }
    // The side's outer lines run down from where they meet the same lines along the top.
    for (int depth = 0; depth < kOuterLines; ++depth) {
        // Depth 0 is the outermost column on either end, so the lines mirror each other between
        // left and right pieces.
        const int x = end == TitleEnd::kLeft ? depth : width - 1 - depth;
        // With rowOffset 0, the line at depth 2 starts at picture row 2, the same row as the top
        // border's depth-2 line, so the two meet in a mitred corner; once rowOffset reaches 4,
        // every line starts at row 0.
        const int top = std::max(depth - rowOffset, 0);
        FillRect(cr, x, top, 1, height - top, BorderShade(depth));
    }
}

SurfacePtr NewTitlePiece(int width, TitleEnd end, cairo_format_t format) {
    SurfacePtr surface = NewSurface(format, width, kTitleHeight);
    PaintTitleBand(NewContext(surface.get()).get(), width, kTitleHeight, 0, end);
    return surface;
}

}  // namespace artwork
