// The background picture's layout and the three layers it is drawn in, back to front.
#pragma once

#include <cairo.h>

namespace artwork {

inline constexpr int kCanvasWidth = 1008;
inline constexpr int kCanvasHeight = 712;

struct Box {
    int left;
    int top;
    int right;   // exclusive
    int bottom;  // exclusive
};

// Nothing is drawn outside this box.
inline constexpr Box kVisibleBox{18, 18, 980, 659};
// The dark panel on the right and its title band.
inline constexpr Box kPanel{172, 58, 972, 650};
inline constexpr int kPanelBandBottom = 112;
// Where the login page is shown over the panel.
inline constexpr Box kLoginPage{194, 118, 194 + 753, 118 + 511};

// A rune circle glowing behind the figure.
void DrawHalo(cairo_t* cr);
// The panel with its title band, the login buttons' tabs and the loading notice.
void DrawPanel(cairo_t* cr);
// A cloaked wanderer with a lantern staff, standing at the panel's left edge.
void DrawFigure(cairo_t* cr);

}  // namespace artwork
