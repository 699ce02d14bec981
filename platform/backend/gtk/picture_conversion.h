// The model's pictures in the forms GTK draws and shows.
#pragma once

#include <cairo.h>
#include <gdk-pixbuf/gdk-pixbuf.h>

#include "platform/backend/backend.h"

namespace platform::gtk {

// A copy of `picture` as it is to be drawn: alpha pictures as they are, opaque pictures fully
// opaque, colour-key pictures opaque but fully transparent where they hold the key colour.
// Null for an empty picture; the caller owns the surface.
cairo_surface_t* PresentationSurface(const PictureView& picture, Transparency transparency,
                                     COLORREF key);

// A window icon from a premultiplied picture (pixbufs hold straight alpha). Null for an empty
// picture; the caller owns the pixbuf.
GdkPixbuf* IconPixbuf(const PictureView& picture);

}  // namespace platform::gtk
