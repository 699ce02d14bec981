// Owning handles for cairo surfaces and contexts.
#pragma once

#include <cairo.h>

#include <memory>

namespace artwork {

struct SurfaceRelease {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextRelease {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};

using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceRelease>;
using ContextPtr = std::unique_ptr<cairo_t, ContextRelease>;

// An image surface cleared to transparent (ARGB32) or black (RGB24); throws when cairo fails.
SurfacePtr NewSurface(cairo_format_t format, int width, int height);
ContextPtr NewContext(cairo_surface_t* surface);

// A second owner of the same surface.
SurfacePtr ShareSurface(cairo_surface_t* surface);

}  // namespace artwork
