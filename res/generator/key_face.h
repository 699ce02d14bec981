// The raised key that title-bar, portal and login buttons share, in three moods: resting
// slate, lit amber (pressed or hovered) and danger red (pressed or hovered close).
#pragma once

#include <cairo.h>

#include "res/generator/colour.h"

namespace artwork {

enum class KeyState { kResting, kLit, kDanger };

struct KeyStyle {
    Colour faceTop;
    Colour faceBottom;
    Colour edge;
    Colour sheen;  // the first row inside the edge
    Colour ink;    // glyphs and labels
};

KeyStyle StyleOf(KeyState state);

// A rounded key face filling x, y, width, height.
void DrawKeyFace(cairo_t* cr, double x, double y, double width, double height, KeyState state);

}  // namespace artwork
