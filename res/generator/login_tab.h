// The login layout's close and minimise buttons: where they stand on the background, the
// tab shape their shared mask cuts, and how a tab is painted.
#pragma once

#include <cairo.h>

#include "res/generator/key_face.h"

namespace artwork {

inline constexpr int kLoginTabWidth = 33;
inline constexpr int kLoginTabHeight = 36;

struct PixelPoint {
    int x;
    int y;
};
inline constexpr PixelPoint kLoginCloseAt{930, 72};
inline constexpr PixelPoint kLoginMinimiseAt{888, 72};

// The tab: nothing in row 0, two small studs in row 1, then a body with trimmed corners
// from row 2 to the last row.
bool InsideLoginTab(int x, int y);

enum class LoginGlyph { kClose, kMinimise };

// Paints the tab with its top-left corner at origin, in the given key style, with its glyph.
void PaintLoginTab(cairo_t* cr, PixelPoint origin, KeyState state, LoginGlyph glyph);

}  // namespace artwork
