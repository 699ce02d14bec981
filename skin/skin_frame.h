// The skinned frame both framed windows draw around their browser: tiled border and title
// pieces, and the redraw of the edges that a size change uncovers.
#pragma once

#include "platform/framework/framework.h"

// Gives picture control `picture` bitmap `id`; the control owns it from then on.
void GivePicture(CStatic& picture, UINT id);

// Fills x0,y0 to x1,y1 (exclusive) of `dc` with whole copies of bitmap `id`, starting at the
// top-left corner. The last column and row may reach past the range; an empty range draws
// nothing.
void TileBitmap(CDC* dc, UINT id, int x0, int y0, int x1, int y1);

// The title bar between its end pictures, then the left, right and bottom borders, of a
// window `width` x `height`.
void TileFrame(CDC* dc, int width, int height);

// After a size change to the window's current size: repaints the title bar right of its left
// picture when the width changed, the left border when the height changed, and always the
// bottom and right borders, each at once.
void RedrawFrameEdges(CWnd* wnd, bool widthChanged, bool heightChanged);
