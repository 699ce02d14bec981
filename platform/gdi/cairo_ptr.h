// Owning pointers for cairo, Pango and GLib objects, and new ARGB32 surfaces.
#pragma once

#include <cairo.h>
#include <glib-object.h>
#include <pango/pango.h>

#include <memory>

namespace platform::gdi {

struct CairoDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
    void operator()(cairo_region_t* region) const { cairo_region_destroy(region); }
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
    void operator()(PangoFontDescription* font) const { pango_font_description_free(font); }
    void operator()(PangoFontMetrics* metrics) const { pango_font_metrics_unref(metrics); }
    void operator()(PangoAttrList* attributes) const { pango_attr_list_unref(attributes); }
    void operator()(GObject* object) const { g_object_unref(object); }
    void operator()(PangoLayout* layout) const { g_object_unref(layout); }
};

using SurfacePtr = std::unique_ptr<cairo_surface_t, CairoDeleter>;
using RegionPtr = std::unique_ptr<cairo_region_t, CairoDeleter>;
using CairoPtr = std::unique_ptr<cairo_t, CairoDeleter>;
using FontDescriptionPtr = std::unique_ptr<PangoFontDescription, CairoDeleter>;
using FontMetricsPtr = std::unique_ptr<PangoFontMetrics, CairoDeleter>;
using AttrListPtr = std::unique_ptr<PangoAttrList, CairoDeleter>;
using LayoutPtr = std::unique_ptr<PangoLayout, CairoDeleter>;

// A new ARGB32 surface, or null when it cannot be made (bad size, no memory).
SurfacePtr NewArgbSurface(int width, int height);
// The surface, with cairo told that its pixels may have been written behind its back (as a
// DIB section's bits are), so it reads them afresh.
cairo_surface_t* CurrentPixels(cairo_surface_t* surface);

}  // namespace platform::gdi
