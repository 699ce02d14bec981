// The Vorlane emblem: an amber-rimmed diamond holding a winged V. Used by the icon, the
// title bar and the background, at sizes from 16 pixels up.
#pragma once

#include <cairo.h>

namespace artwork {

// Draws the emblem centred on cx, cy, size pixels high.
void DrawEmblem(cairo_t* cr, double cx, double cy, double size);

}  // namespace artwork
