// What the window model needs from the drawing layer beyond the public calls.
#pragma once

#include <cairo.h>

#include "platform/gdi/gdi.h"

namespace platform::gdi {

enum class GdiKind { Bitmap, Brush, Font, Pen, Region };

// A DC drawing onto `target` (referenced, not owned), where DC coordinate (0,0) is target
// pixel `origin` and all drawing is clipped to `clip` (target pixels, copied; null: the whole
// target). `target` must be an ARGB32 image surface.
HDC CreateSurfaceDC(cairo_surface_t* target, POINT origin, const cairo_region_t* clip);
void ReleaseSurfaceDC(HDC dc);

// The picture of the bitmap selected into a memory DC; null for other DCs and while the DC
// holds its initial 1x1 bitmap. Pictures are handed out marked dirty, since a DIB section's
// bits may have been written directly.
cairo_surface_t* SelectedBitmapSurface(HDC dc);
cairo_surface_t* BitmapSurface(HBITMAP bitmap);
const cairo_region_t* RegionOf(HRGN region);
// The smallest image at least `preferredSize` pixels wide, else the biggest; 0 asks for the
// biggest. Owned by the icon.
cairo_surface_t* IconSurface(HICON icon, int preferredSize);
// Bitmaps, brushes, fonts, pens and regions alive now, stock objects excepted.
int LiveObjectCount();

// Dialog base units of a dialog font at 96 dpi: cx is the average width of "A".."Z" and
// "a".."z" rounded, cy the font's height (tmHeight).
SIZE DialogBaseUnits(const wchar_t* faceName, int pointSize);

}  // namespace platform::gdi
