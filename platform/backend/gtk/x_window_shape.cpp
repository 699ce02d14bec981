#include "platform/backend/gtk/x_window_shape.h"

#include <X11/extensions/shape.h>
#include <gdk/gdkx.h>

#include <vector>

namespace platform::gtk {

void SetWindowShape(GtkWidget* window, const cairo_region_t* shown) {
    GdkWindow* gdkWindow = gtk_widget_get_window(window);
    if (gdkWindow == nullptr || !GDK_IS_X11_WINDOW(gdkWindow) ||
        !gdk_display_supports_shapes(gdk_window_get_display(gdkWindow))) {
        return;
    }
    Display* display = GDK_WINDOW_XDISPLAY(gdkWindow);
    const Window xWindow = GDK_WINDOW_XID(gdkWindow);
    if (shown == nullptr) {
        XShapeCombineMask(display, xWindow, ShapeBounding, 0, 0, None, ShapeSet);
        return;
    }
    // cairo keeps a region's rectangles sorted in bands, as X wants them.
    std::vector<XRectangle> rectangles(cairo_region_num_rectangles(shown));
    for (int i = 0; i < static_cast<int>(rectangles.size()); ++i) {
        cairo_rectangle_int_t box;
        cairo_region_get_rectangle(shown, i, &box);
        rectangles[i] = XRectangle{static_cast<short>(box.x), static_cast<short>(box.y),
                                   static_cast<unsigned short>(box.width),
                                   static_cast<unsigned short>(box.height)};
    }
    XShapeCombineRectangles(display, xWindow, ShapeBounding, 0, 0, rectangles.data(),
                            static_cast<int>(rectangles.size()), ShapeSet, YXBanded);
}

}  // namespace platform::gtk
