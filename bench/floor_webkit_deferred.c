// What a launcher that opens the web engine after its first picture could reach: a GTK window
// painted once, then WebKitGTK opened with dlopen and a web view loading the address given.
#include <dlfcn.h>
#include <gtk/gtk.h>

#include "floor_window.h"

typedef GtkWidget* (*NewView)(void);
typedef void (*LoadUri)(gpointer view, const gchar* uri);

static const char* address;
static GtkWidget* window;

static gboolean OpenEngine(gpointer data) {
    (void)data;
    void* engine = dlopen("libwebkit2gtk-4.1.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!engine) {
        g_printerr("cannot open the web engine: %s\n", dlerror());
        gtk_main_quit();
        return G_SOURCE_REMOVE;
    }
    NewView newView = (NewView)dlsym(engine, "webkit_web_view_new");
    LoadUri loadUri = (LoadUri)dlsym(engine, "webkit_web_view_load_uri");
    GtkWidget* view = newView();
    gtk_container_add(GTK_CONTAINER(window), view);
    loadUri(view, address);
    gtk_widget_show(view);
    gtk_widget_grab_focus(view);
    return G_SOURCE_REMOVE;
}

static gboolean Draw(GtkWidget* widget, cairo_t* cr, gpointer data) {
    (void)data;
    cairo_set_source_rgb(cr, 0.12, 0.56, 0.78);
    cairo_paint(cr);
    g_signal_handlers_disconnect_by_func(widget, Draw, NULL);
    // Idle sources run after the frame is out.
    g_idle_add(OpenEngine, NULL);
    return FALSE;
}

int main(int argc, char** argv) {
    gtk_init(&argc, &argv);
    if (argc != 2) {
        g_printerr("usage: %s ADDRESS\n", argv[0]);
        return 2;
    }
    address = argv[1];
    window = FloorWindow();
    gtk_widget_set_app_paintable(window, TRUE);
    g_signal_connect(window, "draw", G_CALLBACK(Draw), NULL);
    gtk_widget_show(window);
    gtk_main();
    return 0;
}
