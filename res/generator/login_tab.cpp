/*
 * Decides pixel by pixel whether a point lies on the login tab, with two studs on row 1 and a body
 * with trimmed corners from row 2 to row 35. The tab is painted one FillRect pixel at a time from
 * those same tests, so the painted shape matches the mask built from InsideLoginTab exactly. Studs
 * are amber. Body pixels get the edge colour where they touch the outside, the sheen on the row
 * below the top, and otherwise a gradient. The glyph is then drawn centred on the body in the
 * style's ink.
 */
#include "res/generator/login_tab.h"

#include "res/generator/glyphs.h"
#include "res/generator/palette.h"

namespace artwork {

namespace {

constexpr int kStudRow = 1;
constexpr int kBodyTop = 2;
// The body reaches the last row, 35.
constexpr int kBodyBottom = kLoginTabHeight - 1;
constexpr int kStudWidth = 3;
constexpr int kStudLefts[] = {9, 21};
constexpr double kGlyphSize = 10.0;

bool InsideBody(int x, int y) {
    if (x < 0 || x >= kLoginTabWidth || y < kBodyTop || y > kBodyBottom) {
        return false;
    }
    // Two pixels trimmed at the corners of the first and last rows, one in the next.
    const int fromEdge = y - kBodyTop < kBodyBottom - y ? y - kBodyTop : kBodyBottom - y;
    const int trim = fromEdge == 0 ? 2 : fromEdge == 1 ? 1 : 0;
    return x >= trim && x < kLoginTabWidth - trim;
}

bool InsideStud(int x, int y) {
    if (y != kStudRow) {
        return false;
    }
    for (const int left : kStudLefts) {
        if (x >= left && x < left + kStudWidth) {
            return true;
        }
    }
    return false;
}

// A body pixel counts as edge when any of its four neighbours is outside the body, including past
// the tab's sides, so the rim follows the trimmed corners.
bool OnBodyEdge(int x, int y) {
    return !InsideBody(x - 1, y) || !InsideBody(x + 1, y) || !InsideBody(x, y - 1) ||
           !InsideBody(x, y + 1);
}

}  // namespace

bool InsideLoginTab(int x, int y) {
    return InsideBody(x, y) || InsideStud(x, y);
}

void PaintLoginTab(cairo_t* cr, PixelPoint origin, KeyState state, LoginGlyph glyph) {
    const KeyStyle style = StyleOf(state);
    for (int y = 0; y < kLoginTabHeight; ++y) {
        // t is 0 at row 2 and 1 at row 35; it goes negative on rows 0 and 1, but those rows only
        // ever take the stud colour or nothing.
        const double t = static_cast<double>(y - kBodyTop) / (kBodyBottom - kBodyTop);
        for (int x = 0; x < kLoginTabWidth; ++x) {
            if (InsideStud(x, y)) {
                FillRect(cr, origin.x + x, origin.y + y, 1, 1, palette::kAmber);
            } else if (InsideBody(x, y)) {
                // Edge is checked first, so the sheen row keeps its rim pixels at both ends.
                const Colour shade = OnBodyEdge(x, y)    ? style.edge
                                     : y == kBodyTop + 1 ? style.sheen
                                                         : Mix(style.faceTop, style.faceBottom, t);
                FillRect(cr, origin.x + x, origin.y + y, 1, 1, shade);
            }
        }
    }
    SetSource(cr, style.ink);
    const double cx = origin.x + kLoginTabWidth / 2.0;
    // Rows 2 to 35 span y 2.0 to 36.0, so cy is 19; cx is 16.5.
    const double cy = origin.y + (kBodyTop + kBodyBottom + 1) / 2.0;
    if (glyph == LoginGlyph::kClose) {
        DrawCloseGlyph(cr, cx, cy, kGlyphSize);
    } else {
        // The minimise bar is given 12 pixels against the cross's 10.
        DrawMinimiseGlyph(cr, cx, cy, kGlyphSize + 2);
    }
}

}  // namespace artwork
