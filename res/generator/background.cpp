// The login layout's background picture: 32-bit RGBA, see-through outside its shape.
#include "res/generator/background_parts.h"
#include "res/generator/families.h"
#include "res/resource.h"

namespace artwork {

// Every layer is drawn into one ARGB32 canvas of kCanvasWidth by kCanvasHeight, and the result is
// registered as the PNG resource IDR_BACKGROUND_PNG.
void AddBackground(ArtworkSet& set) {
    const SurfacePtr surface = NewSurface(CAIRO_FORMAT_ARGB32, kCanvasWidth, kCanvasHeight);
    const ContextPtr cr = NewContext(surface.get());
    // The clip keeps every layer inside kVisibleBox, so the canvas margin outside it keeps the
    // surface's initial transparency.
    cairo_rectangle(cr.get(), kVisibleBox.left, kVisibleBox.top,
                    kVisibleBox.right - kVisibleBox.left, kVisibleBox.bottom - kVisibleBox.top);
    cairo_clip(cr.get());
    // The layers go back to front: the halo, then the panel over it, then the figure over both.
    DrawHalo(cr.get());
    DrawPanel(cr.get());
    DrawFigure(cr.get());
    cairo_surface_flush(surface.get());
    set.AddPng(IDR_BACKGROUND_PNG, "background", surface.get());
}

}  // namespace artwork
