// What a widget draws, seen off screen.
#pragma once

#include <gtk/gtk.h>

namespace platform::gtk {

// Whether `widget`, drawn into an image of its size, leaves anything there: a pixel that is
// not fully transparent on a grid of every few pixels.
bool DrawsSomething(GtkWidget* widget);

}  // namespace platform::gtk
