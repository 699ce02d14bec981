// The toolkit's floor: a bare GTK3 window, painted once, then idle until it is ended.
#include <gtk/gtk.h>

#include "floor_window.h"

static gboolean Draw(GtkWidget* widget, cairo_t* cr, gpointer data) {
    (void)widget;
    (void)data;
    cairo_set_source_rgb(cr, 0.12, 0.56, 0.78);
    cairo_paint(cr);
    return TRUE;
}

int main(int argc, char** argv) {
    gtk_init(&argc, &argv);
    GtkWidget* window = FloorWindow();
    gtk_widget_set_app_paintable(window, TRUE);
    g_signal_connect(window, "draw", G_CALLBACK(Draw), NULL);
    gtk_widget_show(window);
    gtk_main();
    return 0;
}
