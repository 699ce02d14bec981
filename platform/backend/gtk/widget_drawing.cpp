#include "platform/backend/gtk/widget_drawing.h"

#include <cstdint>

namespace platform::gtk {

namespace {

// Pages fill their view: a grid this fine finds any of them.
constexpr int kGridPixels = 8;

}  // namespace

bool DrawsSomething(GtkWidget* widget) {
    const int width = gtk_widget_get_allocated_width(widget);
    const int height = gtk_widget_get_allocated_height(widget);
    if (width <= 0 || height <= 0 || !gtk_widget_is_drawable(widget)) {
        return false;
    }
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(image);
    gtk_widget_draw(widget, cr);
    cairo_destroy(cr);
    cairo_surface_flush(image);
    const unsigned char* pixels = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    bool drawn = false;
    for (int y = 0; y < height && !drawn; y += kGridPixels) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(pixels + y * stride);
        for (int x = 0; x < width && !drawn; x += kGridPixels) {
            drawn = (row[x] >> 24) != 0;
        }
    }
    cairo_surface_destroy(image);
    return drawn;
}

}  // namespace platform::gtk
