// The small marks on the skin's buttons. Each draws with the context's current source,
// centred on cx, cy, about size pixels across.
#pragma once

#include <cairo.h>

#include "res/generator/colour.h"

namespace artwork {

void DrawCloseGlyph(cairo_t* cr, double cx, double cy, double size);
void DrawMinimiseGlyph(cairo_t* cr, double cx, double cy, double size);
// Two overlapping windows: maximise and restore share one picture.
void DrawRestoreGlyph(cairo_t* cr, double cx, double cy, double size);
void DrawRefreshGlyph(cairo_t* cr, double cx, double cy, double size);
// A rounded speech bubble with its tail at the lower left and three dots in the given colour.
void DrawSpeechBubble(cairo_t* cr, double cx, double cy, double size, Colour dots);

// Adds a rounded rectangle to the current path.
void AddRoundedRect(cairo_t* cr, double x, double y, double width, double height, double radius);

}  // namespace artwork
