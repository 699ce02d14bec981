// The shape of a top-level window, set on its X window.
#pragma once

#include <cairo.h>
#include <gtk/gtk.h>

namespace platform::gtk {

// Shows only `shown` of the realized `window` (null: all of it). Set through GDK, a shape also
// clips GTK's own drawing, so a hosted web view outside it would never draw and its frames
// would wait; set on the X window, the X server hides those parts while GTK draws them all.
void SetWindowShape(GtkWidget* window, const cairo_region_t* shown);

}  // namespace platform::gtk
