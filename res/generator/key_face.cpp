/*
 * Gives each key state a five-colour style and draws a key from it in three overlaid steps. A
 * rounded shape is filled in the edge colour, then a one-pixel-inset rounded face is filled with a
 * top-to-bottom gradient, then a sheen row is drawn. The face has to come after the edge fill, so
 * that only a one-pixel rim of edge colour stays visible.
 */
#include "res/generator/key_face.h"

#include <stdexcept>

#include "res/generator/glyphs.h"
#include "res/generator/palette.h"

namespace artwork {

namespace {

constexpr double kRadius = 3.0;

}  // namespace

KeyStyle StyleOf(KeyState state) {
    switch (state) {
        case KeyState::kResting:
            // Fields are given in declaration order: faceTop, faceBottom, edge, sheen, ink.
            return {{50, 60, 81}, {27, 33, 47}, {78, 92, 120}, {70, 82, 106}, {200, 210, 228}};
        case KeyState::kLit:
            return {palette::kEmberFace,
                    palette::kEmberDark,
                    palette::kAmber,
                    {140, 104, 44},
                    palette::kAmberGlow};
        case KeyState::kDanger:
            return {palette::kBlood,
                    palette::kBloodDark,
                    {236, 128, 104},
                    {200, 84, 72},
                    palette::kPale};
    }
    // Reached only when state holds a value that is none of the three enumerators.
    throw std::logic_error("unknown key state");
}

void DrawKeyFace(cairo_t* cr, double x, double y, double width, double height, KeyState state) {
    const KeyStyle style = StyleOf(state);

    AddRoundedRect(cr, x, y, width, height, kRadius);
    SetSource(cr, style.edge);
    cairo_fill(cr);

    // The gradient spans the inset face's rows; the pattern is owned here and destroyed after the
    // fill.
    cairo_pattern_t* face = cairo_pattern_create_linear(0, y + 1, 0, y + height - 1);
    AddStop(face, 0, style.faceTop);
    AddStop(face, 1, style.faceBottom);
    AddRoundedRect(cr, x + 1, y + 1, width - 2, height - 2, kRadius - 1);
    cairo_set_source(cr, face);
    cairo_fill(cr);
    cairo_pattern_destroy(face);

    // The sheen is the first row inside the rim, starting two pixels in from each side so it stays
    // clear of the rounded corners; the coordinates are truncated to whole pixels.
    FillRect(cr, static_cast<int>(x) + 2, static_cast<int>(y) + 1, static_cast<int>(width) - 4, 1,
             style.sheen);
}

}  // namespace artwork
