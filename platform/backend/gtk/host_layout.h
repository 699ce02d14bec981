// The container a top-level window holds its picture and its hosted web views in.
#pragma once

#include <gtk/gtk.h>

namespace platform::gtk {

// A fixed layout that asks for no size of its own: the model alone sizes the window, whatever
// the views in it would like (a web view's natural size follows its page, which can be taller
// than the screen, and a window manager would take that as the window's size).
GtkWidget* NewHostLayout();

}  // namespace platform::gtk
