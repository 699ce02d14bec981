/*
 * Registers a private GtkFixed subclass whose preferred width and height are always zero, so the
 * window's size never follows its children; NewHostLayout is the only way to make one.
 */
#include "platform/backend/gtk/host_layout.h"

namespace platform::gtk {

namespace {

struct HostLayout {
    GtkFixed parent;
};

struct HostLayoutClass {
    GtkFixedClass parentClass;
};

GType host_layout_get_type();

G_DEFINE_TYPE(HostLayout, host_layout, GTK_TYPE_FIXED)

void NoSize(GtkWidget*, gint* minimum, gint* natural) {
    *minimum = 0;
    *natural = 0;
}

// Replacing both preferred-size hooks stops GtkFixed from measuring its children; where it places
// them is unchanged.
void host_layout_class_init(HostLayoutClass* layoutClass) {
    GtkWidgetClass* widgetClass = GTK_WIDGET_CLASS(layoutClass);
    widgetClass->get_preferred_width = NoSize;
    widgetClass->get_preferred_height = NoSize;
}

void host_layout_init(HostLayout*) {}

}  // namespace

GtkWidget* NewHostLayout() {
    return GTK_WIDGET(g_object_new(host_layout_get_type(), nullptr));
}

}  // namespace platform::gtk
